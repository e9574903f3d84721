#!/usr/bin/env bash
# Builds everything and runs every test under CTest.
#   scripts/test.sh           the whole program, into build/
#   scripts/test.sh --asan    the core and quodex-cli under the address and undefined-behaviour
#                             sanitizers, into build-asan/ (run before each submission)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" = "--asan" ]; then
    "$ROOT/scripts/install-deps.sh"
    export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true
    cd "$ROOT"
    cmake --preset asan >/dev/null
    cmake --build --preset asan
    exec ctest --preset asan -j "$(nproc)"
fi

"$ROOT/scripts/build.sh"
cd "$ROOT/build"
ctest --output-on-failure -j "$(nproc)"
