#!/usr/bin/env bash
# The hex window's byte store on a huge file, beside cp in the same run: open it, read its last
# 64 KiB, change one byte near the end and save over the same file (hex_bench, with the peak
# memory of its process), then cp of the same file and sync. The file is FILE, or
# bench/data/hex-MIB.bin of pseudo-random bytes, made when missing (4096 MiB unless MIB is
# given). The store flips one byte of the file each run; the next run flips it back.
#   bench/run_hex_bench.sh [MIB | FILE]
# QUODEX_BUILD names another build folder (default build/, made by scripts/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS=1

# shellcheck source=bench/bench_common.sh
source "$ROOT/bench/bench_common.sh"
bench_prepare

free_mib() { df -Pm "$1" | awk 'NR == 2 { print $4 }'; }

arg="${1:-4096}"
if [[ "$arg" =~ ^[0-9]+$ ]]; then
    f="$DATA/hex-$arg.bin"
    if [ ! -f "$f" ]; then
        # The file, then the save's new file beside it, or cp's copy: twice its size at most.
        need=$((arg * 2 + 512))
        if [ "$(free_mib "$DATA")" -lt "$need" ]; then
            echo "$need MiB free needed in $DATA for a $arg MiB file; give a smaller size" >&2
            exit 1
        fi
        head -c "${arg}M" /dev/urandom >"$f.part"
        mv "$f.part" "$f"
    fi
else
    f="$arg"
fi
mib=$(( $(stat -c %s "$f") / 1048576 ))
if [ "$(free_mib "$(dirname "$f")")" -lt $((mib + 512)) ]; then
    echo "$((mib + 512)) MiB free needed beside $f for its copy" >&2
    exit 1
fi

cat "$f" >/dev/null
sync
echo "== $(basename "$f"): $(stat -c %s "$f") bytes, page cache warm"
/usr/bin/time -o "$DATA/time.out" -f "%e %M" "$BUILD/bench/hex_bench" "$f" | tee "$DATA/hex.out"
out=$(tail -1 "$DATA/time.out")
printf "%-44s %7.2f s %9d KiB\n" "hex_bench (all steps)" "${out% *}" "${out#* }"
store_time="${out% *}"
# The save as the user waits for it; the process's total also holds freeing the replaced
# file's blocks, which runs on a thread of its own after the save.
save_time=$(awk '/save over the same file/ { print $(NF-4) }' "$DATA/hex.out")

copy="$f.cp-copy"
sync
measure "cp + sync" sh -c "cp '$f' '$copy' && sync"
rm -f "$copy"
echo "save step against cp + sync:"
ratio "$save_time" "$LAST"
echo "whole hex_bench process against cp + sync:"
ratio "$store_time" "$LAST"
