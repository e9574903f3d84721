# Shared by the benchmark scripts: the build, the data folder, timing with peak memory, and
# ratios. Sourced with $ROOT and $RUNS set.

# Builds (unless QUODEX_BUILD names a build folder already made), makes sure /usr/bin/time is
# there, and sets BUILD, CLI and DATA. The program folder (and so the edit-mode temp folder)
# sits in the data folder, on the same file system as the data, as it usually does.
bench_prepare() {
    if [ -z "${QUODEX_BUILD:-}" ]; then
        "$ROOT/scripts/build.sh" >/dev/null
    fi
    BUILD="${QUODEX_BUILD:-$ROOT/build}"
    if [ ! -x /usr/bin/time ]; then
        local sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get install -y -q time >/dev/null
    fi
    DATA="${QUODEX_BENCH_DATA:-$ROOT/bench/data}"
    mkdir -p "$DATA"
    export QUODEX_HOME="$DATA/home"
    CLI="$BUILD/quodex-cli"
}

# measure LABEL COMMAND... : best wall time of RUNS runs and the largest peak memory; sets LAST.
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
