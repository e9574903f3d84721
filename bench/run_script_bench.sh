#!/usr/bin/env bash
# A script macro walking a 1 GiB log through the object model (quodex-cli script), in
# JavaScript and in VBScript, side by side with awk summing the same line lengths, page cache
# warm. The 1 GiB LF log is generated into bench/data/ and kept between runs.
#   bench/run_script_bench.sh [RUNS]     (best of RUNS timings, default 3)
# QUODEX_BUILD names another build folder (default build/, made by scripts/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-3}"

# shellcheck source=bench/bench_common.sh
source "$ROOT/bench/bench_common.sh"
bench_prepare

f="$DATA/log-1024-lf.txt"
[ -f "$f" ] || "$BUILD/bench/gen_log" "$f" 1024 lf
# A home of its own whose time-out lets a macro run for minutes.
export QUODEX_HOME="$DATA/script-home"
mkdir -p "$QUODEX_HOME"
printf '[Settings]\nedtscrtimeout=600000\n' > "$QUODEX_HOME/config.ini"
scripts="$ROOT/bench/scripts"

cat "$f" >/dev/null
lines=$(wc -l < "$f")
echo "== $(basename "$f"): $(stat -c %s "$f") bytes, $lines lines, blocks of 50000"

awk_sum=$(awk '{n+=length} END{print n}' "$f")
measure "awk '{n+=length} END{print n}'" awk '{n+=length} END{print n}' "$f"; awk_time="$LAST"
for macro in sum-lengths.js sum-lengths-kept-method.js sum-lengths.vbs; do
    got=$("$CLI" script "$scripts/$macro" --open "$f" 2>/dev/null)
    measure "quodex-cli script $macro" "$CLI" script "$scripts/$macro" --open "$f"
    ratio "$LAST" "$awk_time"
    [ "$got" = "$awk_sum" ] && echo "  -> sum $got, as awk's" || echo "  -> SUM $got DIFFERS from awk's $awk_sum"
done
measure "quodex-cli script count-lines.js (walk only)" "$CLI" script "$scripts/count-lines.js" --open "$f"
ratio "$LAST" "$awk_time"
