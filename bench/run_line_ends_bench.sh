#!/usr/bin/env bash
# Figures of the block engine in both line-end conventions, side by side with wc -l and cp in
# one run, page cache warm: a 1 GiB log with CR LF line ends and its LF twin (generated into
# bench/data/ and kept between runs), a 2 GiB LF log opened in blocks, and a 1 GiB file of one
# line.
#   bench/run_line_ends_bench.sh [RUNS]     (best of RUNS timings, default 3)
# QUODEX_BUILD names another build folder (default build/, made by scripts/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-3}"

# shellcheck source=bench/bench_common.sh
source "$ROOT/bench/bench_common.sh"
bench_prepare

[ -f "$DATA/log-1024.txt" ] || "$BUILD/bench/gen_log" "$DATA/log-1024.txt" 1024
[ -f "$DATA/log-1024-lf.txt" ] || "$BUILD/bench/gen_log" "$DATA/log-1024-lf.txt" 1024 lf
[ -f "$DATA/log-2048-lf.txt" ] || "$BUILD/bench/gen_log" "$DATA/log-2048-lf.txt" 2048 lf
[ -f "$DATA/one-line-1024.txt" ] ||
    head -c 1073741824 /dev/zero | tr '\0' 'x' > "$DATA/one-line-1024.txt"

warm() { cat "$1" >/dev/null; }

for f in "$DATA/log-1024.txt" "$DATA/log-1024-lf.txt"; do
    warm "$f"
    lines=$("$CLI" count "$f")
    blocks=$(( (lines + 49999) / 50000 ))
    nexts=$(printf 'next %.0s' $(seq "$blocks"))
    ends=$("$CLI" session "$f" | sed 's/.*ends=//')
    echo "== $(basename "$f"): $(stat -c %s "$f") bytes, $lines lines ($ends), $blocks blocks of 50000"

    measure "wc -l" wc -l "$f"; wc_time="$LAST"
    measure "cp + sync of the copy" sh -c "cp '$f' '$DATA/copy.txt' && sync -d '$DATA/copy.txt'"
    cpsync_time="$LAST"; rm -f "$DATA/copy.txt"
    # A save also replaces the old file, whose blocks the file system frees: the same copy put
    # over an existing file of that size.
    cp "$f" "$DATA/work.txt"
    measure "cp + sync + mv over the old file" \
        sh -c "cp '$f' '$DATA/copy.txt' && sync -d '$DATA/copy.txt' && mv '$DATA/copy.txt' '$DATA/work.txt'"
    replace_time="$LAST"; rm -f "$DATA/work.txt"

    measure "quodex-cli count" "$CLI" count "$f"; ratio "$LAST" "$wc_time"
    # shellcheck disable=SC2086
    measure "session: walk every block (read)" "$CLI" session "$f" $nexts; ratio "$LAST" "$wc_time"
    # shellcheck disable=SC2086
    measure "  the same, no kept blocks" "$CLI" session --back-buffers 0 "$f" $nexts
    ratio "$LAST" "$wc_time"
    far=$((lines - 60000))
    measure "session: goto:$far (read)" "$CLI" session "$f" "goto:$far"; ratio "$LAST" "$wc_time"
    cp "$f" "$DATA/work.txt"
    measure "session: edit open + save (unchanged)" "$CLI" session --edit "$DATA/work.txt" save
    ratio "$LAST" "$cpsync_time"
    printf "  vs cp + sync + mv"; ratio "$LAST" "$replace_time"
    cmp -s "$f" "$DATA/work.txt" && echo "  -> saved byte for byte" || echo "  -> SAVED FILE DIFFERS"
    rm -f "$DATA/work.txt"
done

f="$DATA/log-2048-lf.txt"; warm "$f"
echo "== $(basename "$f"): $(stat -c %s "$f") bytes"
measure "session: open in blocks of 50000" "$CLI" session "$f"
measure "session: open + 20 blocks" "$CLI" session "$f" $(printf 'next %.0s' $(seq 20))

f="$DATA/one-line-1024.txt"; warm "$f"
echo "== $(basename "$f"): $(stat -c %s "$f") bytes, one line"
measure "wc -l" wc -l "$f"; wc_time="$LAST"
measure "quodex-cli count" "$CLI" count "$f"; ratio "$LAST" "$wc_time"
