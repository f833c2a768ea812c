#!/usr/bin/env bash
# The plant-scale check, run by hand on a quiet machine (too noisy for CI): the ratio benchmarks,
# the window openings and the prints on a plant written by make_plant, each figure printed beside
# its floor and target with the machine's load; exits 1 when a figure misses its target or is
# missing. The windows and prints run on an X display of their own (Xvfb), as a clerk's screen
# paints them, with and without a screen reader listening.
#
#   bench/check.sh <plant folder> [build folder]
#
# A ratio must be at or under 1.2 of its floor (the archive 1.1) when its run found the machine
# quiet (a load under a quarter of the cores), and within its line (1.3) under load; the archive
# makes at most one batch more than its own move needs (k), and a station process posting beside
# it never waits over a second. JT_CHECK_BUSY=<n> keeps n busy processes running through the
# check (twice the cores: the load the lines are for).
# The results stay in JT_CHECK_OUT (default: a folder named after the time in the plant folder).
set -uo pipefail
plant=${1:?usage: bench/check.sh <plant folder written by make_plant> [build folder]}
build=${2:-build}
here=$(dirname "$0")
export JT_BENCH_PLANT=$plant
out=${JT_CHECK_OUT:-$plant/check-$(date -u +%Y%m%dT%H%M%SZ)}
mkdir -p "$out" || exit 2
echo "results in $out"

load() { cut -d' ' -f1-3 /proc/loadavg; }
cores=$(nproc)

# Busy processes asked for, stopped with the check however it ends.
busy=()
stop_all() {
    [ ${#busy[@]} -gt 0 ] && kill "${busy[@]}" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
}
trap stop_all EXIT
for ((i = 0; i < ${JT_CHECK_BUSY:-0}; i++)); do
    yes >/dev/null &
    busy+=($!)
done
[ ${#busy[@]} -gt 0 ] && echo "${#busy[@]} busy processes running; waiting a minute for the load" && sleep 60
minute_load() { cut -d' ' -f1 /proc/loadavg; }

# The figures the check stands for: each must be there.
expected=StationPosting/1000,StationPosting/1000000,StationPosting/5000000
expected+=,LatePosting/100,LatePosting/1000,LatePosting/10000
expected+=,JobListingVsFloor,LocationReportVsFloor,CsrReportVsFloor
expected+=,ActivityRowsVsFloor,ActivityJobsVsFloor,TimeCardVsFloor,DailyListingVsFloor
expected+=,BM_ImportLarge/50000,StationStartUp
for w in frmDepartments frmOper frmEmployees frmConcur frmCategories frmJobNum frmCustomer frmCSR; do
    expected+=,OpenWindow/$w
done
expected+=",ArchiveThousandJobsVsFloor/oldest jobs,ArchiveThousandJobsVsFloor/one client's jobs"
for w in OEInput frmArchive frmJobData frmActivity; do
    expected+=",OpenWindow on Xvfb/$w"
done
for w in OEInput frmArchive frmJobData; do
    expected+=",OpenWindow with a screen reader/$w"
done
expected+=",ChooseJobInOrderEntry,OpenJobList/frmActivity"
for w in frmActivity frmListings frmCustomer frmArchive OEInput frmJobData; do
    expected+=",FirstPaint/$w"
done
for p in Location PastDue Csr Listing Activity; do
    expected+=",PrintSteps/$p"
done

# Runs one benchmark executable into <name>.json, under the command in `with` when set; a run
# that fails leaves its error beside it.
with=()
run() {
    local name=$1 exe=$2
    shift 2
    echo "running $name (load $(load))" >&2
    local before
    before=$(minute_load)
    if ! "${with[@]}" "$build/bench/$exe" "$@" --benchmark_out_format=json \
        --benchmark_out="$out/$name.json" >"$out/$name.out" 2>"$out/$name.err"; then
        echo "$name did not run:" >&2
        tail -5 "$out/$name.err" >&2
    fi
    # The 1-minute load at the run's start and end, printed beside each of its figures.
    echo "$before-$(minute_load)" >"$out/$name.load"
}

# An X display of our own: its number as Xvfb gives it once it is ready.
start_xvfb() {
    command -v Xvfb >/dev/null || { echo "no Xvfb: the window figures will be missing" >&2; return 1; }
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    local number
    read -r -t 10 number <"$fifo"
    rm -f "$fifo"
    if [ -z "$number" ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "Xvfb did not start: the window figures will be missing" >&2
        return 1
    fi
    display=:$number
}

echo "load before: $(load)"
run posting bench_posting
run location bench_location --benchmark_filter=VsFloor
run activity bench_activity --benchmark_filter=VsFloor
run import bench_import --benchmark_filter='ImportLarge/50000'
run archive bench_office --benchmark_filter='ArchiveThousandJobsVsFloor'
run station bench_station --benchmark_filter='OpenWindow|StationStartUp'
xvfb=
if start_xvfb; then
    with=(env DISPLAY="$display")
    run office bench_office --benchmark_filter='OpenWindow|ChooseJob'
    run prints bench_prints
    with=()
    sed -i 's/"name": "OpenWindow\//"name": "OpenWindow on Xvfb\//' "$out/office.json" \
        "$out/prints.json" 2>/dev/null
fi
# The same office windows with a screen reader listening (the accessibility bridge on), on an
# X display as above; named apart.
if command -v dbus-run-session >/dev/null && [ -x /usr/libexec/at-spi-bus-launcher ] &&
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    with=("$here/screen_reader.sh")
    run reader bench_office --benchmark_filter=OpenWindow
    with=()
    sed -i 's/"name": "OpenWindow\//"name": "OpenWindow with a screen reader\//' "$out/reader.json"
fi
echo "load after: $(load)"
awk -v expected="$expected" -v cores="$cores" -f "$here/check.awk" "$out"/*.json | tee "$out/check.txt"
exit "${PIPESTATUS[0]}"
