#!/usr/bin/env bash
# Figures of find in files, measured side by side with grep in one run, with the page cache
# warm: a fixed string searched in a tree of 2000 log files of about 1 GB in all (generated
# into bench/data/ and kept between runs), once for a phrase on a few lines of every file and
# once for one that occurs nowhere.
#   bench/run_find_in_files_bench.sh [RUNS]     (best of RUNS timings, default 3)
# QUODEX_BUILD names another build folder (default build/, made by scripts/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-3}"

# shellcheck source=bench/bench_common.sh
source "$ROOT/bench/bench_common.sh"
bench_prepare

tree="$DATA/tree-2000x1024"
[ -d "$tree" ] || "$BUILD/bench/gen_tree" "$tree" 2000 1024

find "$tree" -type f -exec cat {} + >/dev/null
echo "== $(basename "$tree"): $(find "$tree" -type f | wc -l) files," \
    "$(du -sb "$tree" | cut -f1) bytes"
# grep writing to /dev/null behaves as with -q and stops reading each file at its first match,
# so it is also timed writing to a file, where it reads every file to its end as quodex-cli
# must; grep -rFn does the same work as quodex-cli (line numbers and lines).
for needle in "quota exceeded for tenant" "no such phrase anywhere"; do
    echo "-- needle '$needle':" \
        "$(grep -rF "$needle" "$tree" | wc -l) lines with grep," \
        "$("$CLI" find-in-files --find "$needle" --subdirs "$tree" | wc -l) rows with quodex-cli"
    measure "grep -rFc > /dev/null" sh -c "grep -rFc '$needle' '$tree' > /dev/null"
    grep_null="$LAST"
    measure "grep -rFc > file" sh -c "grep -rFc '$needle' '$tree' > '$DATA/grep.out'"
    grep_file="$LAST"
    measure "grep -rFn > file" sh -c "grep -rFn '$needle' '$tree' > '$DATA/grep.out'"
    grep_lines="$LAST"
    measure "quodex-cli find-in-files > /dev/null" \
        sh -c "'$CLI' find-in-files --find '$needle' --subdirs '$tree' > /dev/null"
    printf "  vs grep -rFc > /dev/null"; ratio "$LAST" "$grep_null"
    measure "quodex-cli find-in-files > file" \
        sh -c "'$CLI' find-in-files --find '$needle' --subdirs '$tree' > '$DATA/quodex.out'"
    printf "  vs grep -rFc > file"; ratio "$LAST" "$grep_file"
    printf "  vs grep -rFn > file"; ratio "$LAST" "$grep_lines"
done
rm -f "$DATA/grep.out" "$DATA/quodex.out"
