# Shared by the benchmark scripts: timing with peak memory, and ratios. Needs $RUNS and $DATA.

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
