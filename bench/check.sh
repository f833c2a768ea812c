#!/usr/bin/env bash
# The plant-scale check, run by hand on a quiet machine (too noisy for CI): the ratio benchmarks
# and the window openings on a plant written by make_plant, each figure printed beside its floor
# and target with the machine's load; exits 1 when a figure misses its target.
#
#   bench/check.sh <plant folder> [build folder]
set -uo pipefail
plant=${1:?usage: bench/check.sh <plant folder written by make_plant> [build folder]}
build=${2:-build}
export JT_BENCH_PLANT=$plant
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
here=$(dirname "$0")

load() { cut -d' ' -f1-3 /proc/loadavg; }

run() {
    local exe=$1
    shift
    echo "running $exe (load $(load))" >&2
    if ! "$build/bench/$exe" --benchmark_out_format=json --benchmark_out="$out/$exe.json" "$@" \
        >/dev/null 2>"$out/$exe.err"; then
        echo "$exe did not run:" >&2
        cat "$out/$exe.err" >&2
        echo '{"benchmarks": [{"name": "'"$exe"'", "error_occurred": true,}]}' >"$out/$exe.json"
    fi
}

echo "load before: $(load)"
run bench_posting
run bench_location --benchmark_filter=VsFloor
run bench_activity --benchmark_filter=VsFloor
run bench_office --benchmark_filter='OpenWindow|ChooseJob|Archive'
run bench_station --benchmark_filter='OpenWindow|StationStartUp'
run bench_import --benchmark_filter='ImportLarge/50000'
# The office windows again with a screen reader listening (the accessibility bridge on), named
# apart; skipped where the accessibility bus cannot be started.
if command -v dbus-run-session >/dev/null && [ -x /usr/libexec/at-spi-bus-launcher ] &&
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "running bench_office with a screen reader (load $(load))" >&2
    "$here/screen_reader.sh" "$build/bench/bench_office" --benchmark_filter=OpenWindow \
        --benchmark_out_format=json --benchmark_out="$out/reader.json" >/dev/null 2>&1 &&
        sed -i 's/"name": "OpenWindow\//"name": "OpenWindow with a screen reader\//' "$out/reader.json"
fi
echo "load after: $(load)"
awk -f "$here/check.awk" "$out"/*.json
