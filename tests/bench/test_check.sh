#!/bin/sh
# The plant-scale check's verdicts on Google Benchmark output: a figure within its target passes;
# one over it, one from a benchmark that failed, and one expected but not there each fail the
# check, and so does an empty result.
#
#   test_check.sh <bench/check.awk>
set -u
awk_script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# figure <name> <real_time in ms> [extra JSON fields]
figure() {
    printf '    {\n      "name": "%s/manual_time",\n      "real_time": %s,\n      "time_unit": "ms"%s\n    },\n' \
        "$1" "$2" "${3:-}"
}
# median <name> <real_time in ms>: a repeated benchmark's median, as Google Benchmark names it
median() {
    printf '    {\n      "name": "%s/min_time:0.050/repeats:25_median",\n      "real_time": %s,\n      "time_unit": "ms"\n    },\n' \
        "$1" "$2"
}
results() {
    printf '{\n  "benchmarks": [\n%s\n  ]\n}\n' "$1" >"$dir/out.json"
}
# expect <exit status> <expected figures> <case>
expect() {
    output=$(awk -v expected="$2" -f "$awk_script" "$dir/out.json")
    status=$?
    if [ "$status" -ne "$1" ]; then
        echo "FAIL: $3: exit status $status, not $1"
        echo "$output"
        failures=$((failures + 1))
    fi
}

results "$(figure OpenWindow/OEInput 40)"
expect 0 "OpenWindow/OEInput" "a figure within its target"
expect 1 "OpenWindow/OEInput,PrintSteps/Location" "a figure expected but not there"

results "$(figure OpenWindow/OEInput 140)"
expect 1 "OpenWindow/OEInput" "a figure over its target"

results "$(figure FirstPaint/frmArchive 140)"
expect 1 "FirstPaint/frmArchive" "a window first painted late"

results "$(figure PrintSteps/Location 40 ',
      "sign_ms": 160')"
expect 1 "PrintSteps/Location" "a print whose sign came late"

results "$(figure LocationReportVsFloor 130 ',
      "floor_ms": 100,
      "ratio": 1.3')"
expect 1 "LocationReportVsFloor" "a report without its first run"

archive='ArchiveThousandJobsVsFloor/oldest jobs'
# archive_figure <most batches a run made over its own k> <a station's longest wait> [extra JSON]
archive_figure() {
    figure "$archive" 1400 ',
      "floor_ms": 1200,
      "ratio": 1.17,
      "k": 2.4,
      "one_transaction_ms": 1100,
      "most_over_k": '"$1"',
      "longest_batch_ms": 700,
      "floor_longest_batch_ms": 900,
      "station_wait_ms": '"$2${3:-}"
}
results "$(archive_figure 1 480 ',
      "longest_stall_ms": 12')"
expect 0 "$archive" "an archive within its targets"
results "$(archive_figure 2 480 ',
      "longest_stall_ms": 12')"
expect 1 "$archive" "an archive in more than one batch over its own k"
results "$(figure "$archive" 1400 ',
      "floor_ms": 1200,
      "ratio": 1.17,
      "station_wait_ms": 480,
      "longest_stall_ms": 12')"
expect 1 "$archive" "an archive without its batches"
results "$(archive_figure 1 480 ',
      "longest_stall_ms": 350')"
expect 1 "$archive" "an archive whose window went without an answer too long"
results "$(archive_figure 1 480)"
expect 1 "$archive" "an archive without its window's figure"
results "$(archive_figure 1 1200 ',
      "longest_stall_ms": 12')"
expect 1 "$archive" "an archive beside which a station waited over a second"

results "$(median LatePosting/1000 30)$(median LatePostingFloor/1000 25)"
expect 0 "LatePosting/1000" "a late posting within its floor's target"
results "$(median LatePosting/1000 40)$(median LatePostingFloor/1000 25)"
expect 1 "LatePosting/1000" "a late posting over its floor's target"
results "$(median LatePosting/1000 30)"
expect 1 "LatePosting/1000" "a late posting without its floor"

results '    {
      "name": "OpenWindow/OEInput/manual_time",
      "error_occurred": true,
      "error_message": "no plant"
    }'
expect 1 "OpenWindow/OEInput" "a benchmark that failed"

results ""
expect 1 "OpenWindow/OEInput" "an empty result"
expect 1 "" "an empty result and no list of figures"

[ "$failures" -eq 0 ] && echo "every verdict as expected"
exit "$failures"
