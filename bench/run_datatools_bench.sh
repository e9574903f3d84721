#!/usr/bin/env bash
# Figures of the data-file tools, measured side by side with cp and cut in one run, with the page
# cache warm: field 3 deleted from a comma-delimited file of 10 fields (about 1 GB, generated
# into bench/data/ and kept between runs) and from its twin with LF line ends, both passes of
# quodex-cli delete-field included. Its output is flushed to disk before it is put in place, so
# cp is also measured with a sync of the copy.
#   bench/run_datatools_bench.sh [RUNS]     (best of RUNS timings, default 3)
# QUODEX_BUILD names another build folder (default build/, made by scripts/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-3}"

# shellcheck source=bench/bench_common.sh
source "$ROOT/bench/bench_common.sh"
bench_prepare

crlf="$DATA/fields-1024.csv"
lf="$DATA/fields-1024-lf.csv"
[ -f "$crlf" ] || "$BUILD/bench/gen_fields" "$crlf" 1024
[ -f "$lf" ] || tr -d '\r' <"$crlf" >"$lf"

for f in "$crlf" "$lf"; do
    cat "$f" >/dev/null
    echo "== $(basename "$f"): $(stat -c %s "$f") bytes"
    # Each command starts with nothing of the one before left to write to disk.
    sync
    measure "cp" cp "$f" "$DATA/cp.out"
    cp_time="$LAST"
    sync
    measure "cp, then sync of the copy" sh -c "cp '$f' '$DATA/cp.out' && sync '$DATA/cp.out'"
    measure "cut -d, --complement -f3" sh -c "cut -d, --complement -f3 '$f' > '$DATA/cut.out'"
    cut_time="$LAST"
    rm -f "$DATA/cp.out" "$DATA/cut.out"
    sync
    measure "quodex-cli delete-field --field 3" \
        "$CLI" delete-field "$f" --delimiter , --field 3 --output "$DATA/quodex.out"
    printf "  to cp: "
    ratio "$LAST" "$cp_time"
    printf "  to cut:"
    ratio "$LAST" "$cut_time"
    rm -f "$DATA/quodex.out"
done
