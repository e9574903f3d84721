#!/usr/bin/env bash
# Installs what is missing, configures (once) and builds everything into build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$ROOT/scripts/install-deps.sh"

# Paths relative to the checkout in ccache's keys, so every clone shares one cache.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true

if [ ! -f "$ROOT/build/build.ninja" ]; then
    cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$ROOT/build" "$@"
