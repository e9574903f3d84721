#!/usr/bin/env bash
# Find through the blocks of a 1 GB log in the window, beside grep -cF on the same file in the
# same run (page cache warm), and Goto Line behind the read position after the end was reached.
# The text looked for stands only on the last line. Generates bench/data/log-1024-needle.txt.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
RUNS="${1:-3}"
# shellcheck source=bench/bench_common.sh
source "$ROOT/bench/bench_common.sh"
bench_prepare
cmake --build "$BUILD" --target find_bench gen_log >/dev/null

NEEDLE="needle-only-on-the-last-line"
LOG="$DATA/log-1024-needle.txt"
if [ ! -f "$LOG" ]; then
    "$BUILD/bench/gen_log" "$LOG.part" 1024
    printf '2026-12-14 10:00:00 WARN %s\r\n' "$NEEDLE" >> "$LOG.part"
    mv "$LOG.part" "$LOG"
fi
cat "$LOG" > /dev/null
echo "== $(basename "$LOG"): $(stat -c %s "$LOG") bytes"
measure "grep -cF (match case)" grep -cF "$NEEDLE" "$LOG"
measure "grep -ciF (any case)" grep -ciF "$NEEDLE" "$LOG"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/find_bench" "$LOG" "$NEEDLE"
