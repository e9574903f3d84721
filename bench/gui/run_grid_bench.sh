#!/usr/bin/env bash
# The grid view's figures: opening and refreshing the grid of a 50000-line block, and a
# keystroke in a cell of it beside one in a 10-line document.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
cmake --build "$BUILD" --target grid_bench >/dev/null
QT_QPA_PLATFORM=offscreen "$BUILD/bench/grid_bench" "$@"
