#!/usr/bin/env bash
# Builds the program and runs it. Until the editor window exists this is quodex-cli;
# without arguments it prints its usage.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$ROOT/scripts/build.sh" >&2
exec "$ROOT/build/quodex-cli" "$@"
