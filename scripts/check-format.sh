#!/usr/bin/env bash
# Fails when a tracked C or C++ source differs from what clang-format (with .clang-format) makes
# of it, naming the places. Fix with: clang-format -i FILE...
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
"$ROOT/scripts/install-deps.sh"
mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
