#!/usr/bin/env bash
# The editor window's figures: opening a 2 GB file to its first block, Next on a 50000-line
# block, a keystroke in a 50000-line block; then the same with and without a highlighter; then
# a block holding one 50 MB line.
# Generates bench/data/log-2048.txt when missing.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
cmake --build "$BUILD" --target gui_bench gen_log >/dev/null
DATA="$ROOT/bench/data/log-2048.txt"
[ -f "$DATA" ] || "$BUILD/bench/gen_log" "$DATA" 2048
QT_QPA_PLATFORM=offscreen "$BUILD/bench/gui_bench" "$DATA"
# Colouring: the same 50000-line C++ block with the C++ lexer, the AWK highlighter and none.
cmake --build "$BUILD" --target highlight_bench quodex_data >/dev/null
"$BUILD/bench/highlight_bench" 50000
# A block holding one 50 MB line: open, Goto Line, a keystroke in the line, the save.
cmake --build "$BUILD" --target long_line_bench >/dev/null
QT_QPA_PLATFORM=offscreen "$BUILD/bench/long_line_bench" 50
