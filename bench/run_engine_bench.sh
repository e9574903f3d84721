#!/usr/bin/env bash
# Figures of the block engine, measured side by side with wc -l and cp in one run, with the
# page cache warm. Data files are generated into bench/data/ (about 2.3 GB; kept between runs).
#   bench/run_engine_bench.sh [RUNS]     (best of RUNS timings, default 3)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-3}"

# shellcheck source=bench/bench_common.sh
source "$ROOT/bench/bench_common.sh"
bench_prepare

for mb in 20 200 2048; do
    [ -f "$DATA/log-$mb.txt" ] || "$BUILD/bench/gen_log" "$DATA/log-$mb.txt" "$mb"
done

warm() { cat "$1" >/dev/null; }

for mb in 200 2048; do
    f="$DATA/log-$mb.txt"
    warm "$f"
    lines=$("$CLI" count "$f")
    blocks=$(( (lines + 49999) / 50000 ))
    nexts=$(printf 'next %.0s' $(seq "$blocks"))
    echo "== $(basename "$f"): $(stat -c %s "$f") bytes, $lines lines, $blocks blocks of 50000"

    measure "wc -l" wc -l "$f"; wc_time="$LAST"
    measure "cp" cp "$f" "$DATA/copy.txt"; cp_time="$LAST"; rm -f "$DATA/copy.txt"
    # A save flushes the new file to disk before it replaces the old one; so does this copy.
    measure "cp + sync of the copy" sh -c "cp '$f' '$DATA/copy.txt' && sync -d '$DATA/copy.txt'"
    cpsync_time="$LAST"; rm -f "$DATA/copy.txt"

    measure "quodex-cli count" "$CLI" count "$f"; ratio "$LAST" "$wc_time"
    # shellcheck disable=SC2086
    measure "session: walk with next (read)" "$CLI" session "$f" $nexts; ratio "$LAST" "$wc_time"
    # shellcheck disable=SC2086
    measure "session: walk with next (edit)" "$CLI" session --edit "$f" $nexts; ratio "$LAST" "$cp_time"
    far=$((lines - 60000)); mid=$((lines / 2))
    measure "session: open" "$CLI" session "$f"; open_time="$LAST"
    measure "session: goto:$far (read)" "$CLI" session "$f" "goto:$far"; far_time="$LAST"
    ratio "$LAST" "$wc_time"
    measure "session: goto:$far goto:$mid (read)" "$CLI" session "$f" "goto:$far" "goto:$mid"
    awk "BEGIN{printf \"  -> second goto: %.0f ms\\n\", ($LAST - $far_time) * 1000}"
    measure "session: open + next (one block read)" "$CLI" session "$f" next
    awk "BEGIN{printf \"  -> block read: %.0f ms\\n\", ($LAST - $open_time) * 1000}"
    measure "session: edit open + save" "$CLI" session --edit "$f" save; ratio "$LAST" "$cp_time"
    awk "BEGIN{printf \"  -> %.2fx cp + sync\\n\", $LAST / $cpsync_time}"
done

f="$DATA/log-20.txt"; warm "$f"
measure "session: open (20 MB)" "$CLI" session "$f"
