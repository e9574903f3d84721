#!/usr/bin/env bash
# The VBScript interpreter beside JavaScript on Qt's engine, in one run: the same ten-million-turn
# loop of string building and a dictionary (bench/scripts/loop-10m.vbs and .js) through
# quodex-cli script, best of RUNS runs (default 3), and their ratio.
#   bench/run_vbscript_bench.sh [RUNS]
# QUODEX_BUILD names another build folder (default build/, made by scripts/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-3}"

# shellcheck source=bench/bench_common.sh
source "$ROOT/bench/bench_common.sh"
bench_prepare

export QUODEX_HOME="$DATA/script-home"
mkdir -p "$QUODEX_HOME"
printf '[Settings]\nedtscrtimeout=600000\n' > "$QUODEX_HOME/config.ini"
scripts="$ROOT/bench/scripts"

js=$("$CLI" script "$scripts/loop-10m.js" 2>&1)
vbs=$("$CLI" script "$scripts/loop-10m.vbs" 2>&1)
[ "$js" = "$vbs" ] && echo "== both print: $js" || echo "== RESULTS DIFFER: js '$js', vbs '$vbs'"
measure "quodex-cli script loop-10m.js (QJSEngine)" "$CLI" script "$scripts/loop-10m.js"
js_time="$LAST"
measure "quodex-cli script loop-10m.vbs (ours)" "$CLI" script "$scripts/loop-10m.vbs"
ratio "$LAST" "$js_time"
