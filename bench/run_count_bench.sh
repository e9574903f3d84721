#!/usr/bin/env bash
# The count of a document's lines that the window runs on a thread of its own, beside wc -l on
# the same files in the same run, page cache warm: the 1 GiB CR LF log and the 2 GiB LF log of
# bench/data (generated when missing).
#   bench/run_count_bench.sh [RUNS]     (best of RUNS timings, default 3)
# QUODEX_BUILD names another build folder (default build/, made by scripts/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-3}"

# shellcheck source=bench/bench_common.sh
source "$ROOT/bench/bench_common.sh"
bench_prepare

[ -f "$DATA/log-1024.txt" ] || "$BUILD/bench/gen_log" "$DATA/log-1024.txt" 1024
[ -f "$DATA/log-2048-lf.txt" ] || "$BUILD/bench/gen_log" "$DATA/log-2048-lf.txt" 2048 lf

for entry in "log-1024.txt crlf" "log-2048-lf.txt lf"; do
    set -- $entry
    f="$DATA/$1"
    cat "$f" >/dev/null
    echo "== $1: $(stat -c %s "$f") bytes, $("$BUILD/bench/count_bench" "$f" "$2")"
    measure "wc -l" wc -l "$f"; wc_time="$LAST"
    measure "background count (count_bench)" "$BUILD/bench/count_bench" "$f" "$2"
    ratio "$LAST" "$wc_time"
done
