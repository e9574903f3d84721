#!/usr/bin/env bash
# Figures of the data-file tools, measured side by side with cut in one run, with the page
# cache warm: field 3 deleted from a comma-delimited file of 10 fields (about 1 GB, generated
# into bench/data/ and kept between runs), both passes of quodex-cli delete-field included.
#   bench/run_datatools_bench.sh [RUNS]     (best of RUNS timings, default 3)
# QUODEX_BUILD names another build folder (default build/, made by scripts/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-3}"

# shellcheck source=bench/bench_common.sh
source "$ROOT/bench/bench_common.sh"
bench_prepare

f="$DATA/fields-1024.csv"
[ -f "$f" ] || "$BUILD/bench/gen_fields" "$f" 1024

cat "$f" >/dev/null
echo "== $(basename "$f"): $(stat -c %s "$f") bytes"
measure "cut -d, --complement -f3" sh -c "cut -d, --complement -f3 '$f' > '$DATA/cut.out'"
cut_time="$LAST"
measure "quodex-cli delete-field --field 3" \
    "$CLI" delete-field "$f" --delimiter , --field 3 --output "$DATA/quodex.out"
ratio "$LAST" "$cut_time"
rm -f "$DATA/cut.out" "$DATA/quodex.out"
