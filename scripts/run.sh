#!/usr/bin/env bash
# Builds the program and starts the editor window, optionally with a file (or a switch and a
# file: /e FILE opens it in edit mode). Without a display it says how to run it under Xvfb.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$ROOT/scripts/build.sh" >&2

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<MSG
quodex is a desktop program and this session has no display (DISPLAY is not set).
Run it under a virtual X server, for example:
    xvfb-run -s "-screen 0 1280x800x24" $ROOT/build/quodex ${*:-}
or start one and point DISPLAY at it:
    Xvfb :99 -screen 0 1280x800x24 &  DISPLAY=:99 $ROOT/build/quodex ${*:-}
(a screenshot of it, with ImageMagick installed: DISPLAY=:99 import -window root shot.png)
MSG
    exit 1
fi
exec "$ROOT/build/quodex" "$@"
