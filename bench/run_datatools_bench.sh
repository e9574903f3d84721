#!/usr/bin/env bash
# Figures of the data-file tools, measured side by side with cut in one run, with the page
# cache warm: field 3 deleted from a comma-delimited file of 10 fields (about 1 GB, generated
# into bench/data/ and kept between runs), both passes of quodex-cli delete-field included.
#   bench/run_datatools_bench.sh [RUNS]     (best of RUNS timings, default 3)
# QUODEX_BUILD names another build folder (default build/, made by scripts/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-3}"

if [ -z "${QUODEX_BUILD:-}" ]; then
    "$ROOT/scripts/build.sh" >/dev/null
fi
BUILD="${QUODEX_BUILD:-$ROOT/build}"
if [ ! -x /usr/bin/time ]; then
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get install -y -q time >/dev/null
fi

DATA="${QUODEX_BENCH_DATA:-$ROOT/bench/data}"
mkdir -p "$DATA"
export QUODEX_HOME="$DATA/home"
CLI="$BUILD/quodex-cli"

f="$DATA/fields-1024.csv"
[ -f "$f" ] || "$BUILD/bench/gen_fields" "$f" 1024

# measure LABEL COMMAND... : best wall time of RUNS runs and the largest peak memory.
measure() {
    local label="$1"; shift
    local best="" peak=0
    for _ in $(seq "$RUNS"); do
        local out
        /usr/bin/time -o "$DATA/time.out" -f "%e %M" "$@" >/dev/null 2>&1 || true
        out=$(tail -1 "$DATA/time.out")
        local t="${out% *}" m="${out#* }"
        if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best="$t"; fi
        [ "$m" -gt "$peak" ] && peak="$m"
    done
    printf "%-44s %7.2f s %9d KiB\n" "$label" "$best" "$peak"
    LAST="$best"
}

ratio() { awk "BEGIN{printf \"  -> %.2fx\\n\", $1 / $2}"; }

cat "$f" >/dev/null
echo "== $(basename "$f"): $(stat -c %s "$f") bytes"
measure "cut -d, --complement -f3" sh -c "cut -d, --complement -f3 '$f' > '$DATA/cut.out'"
cut_time="$LAST"
measure "quodex-cli delete-field --field 3" \
    "$CLI" delete-field "$f" --delimiter , --field 3 --output "$DATA/quodex.out"
ratio "$LAST" "$cut_time"
rm -f "$DATA/cut.out" "$DATA/quodex.out"
