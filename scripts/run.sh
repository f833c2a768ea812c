#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo plant database on first run, starts the station.
#   scripts/run.sh           the station in a window on the demo plant
#   scripts/run.sh --check   the same set-up, then proves it without a screen (CI runs this): the
#                            demo plant opens, its monthly files hold its postings, and the program
#                            starts off-screen on it, runs without a start-up error and is closed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh jobtracking badge_pictures demo_month_files  # the program and its tools only
data=build/Data
mkdir -p "$data"
if [ ! -f "$data/DOVovu.dud" ]; then
    rm -f "$data/DOVovu.dud.new" "$data"/WX*.dat
    sqlite3 "$data/DOVovu.dud.new" <data/schema.sql
    sqlite3 "$data/DOVovu.dud.new" <data/demo.sql
    sqlite3 "$data/DOVovu.dud.new" <data/demo_activity.sql
    mv "$data/DOVovu.dud.new" "$data/DOVovu.dud"
    # The demo postings' lines in the monthly activity files, as the station writes them; a plant
    # without them is made again on the next run, never kept half made.
    build/demo_month_files "$data" >/dev/null || { rm -f "$data/DOVovu.dud"; exit 1; }
    echo "demo plant created in $data"
fi
# The badge background pictures the badge window offers (missing ones only; a plant's own stay).
build/badge_pictures "$data" >/dev/null
[ "${1:-}" = --check ] || exec build/jobtracking

postings=$(sqlite3 "$data/DOVovu.dud" 'SELECT count(*) FROM MODA')
lines=$(cat "$data"/WX*.dat | wc -l)
echo "demo plant: $postings postings, $lines monthly lines"
[ "$postings" -gt 0 ] && [ "$lines" -ge "$postings" ] ||
    { echo "check failed: the demo plant's monthly files do not hold its postings"; exit 1; }
log="$data/JobTracking.log"
logged() { if [ -f "$log" ]; then wc -l <"$log"; else echo 0; fi; }
before=$(logged)
status=0
QT_QPA_PLATFORM=offscreen timeout 8 build/jobtracking || status=$?
after=$(logged)
# 124: still running when closed, as a station should be.
[ "$status" = 124 ] || { echo "check failed: the program ended by itself (exit $status)"; exit 1; }
[ "$after" = "$before" ] ||
    { echo "check failed: the start-up logged a fault:"; tail -n +"$((before + 1))" "$log"; exit 1; }
echo "check passed: the program started on the demo plant and was closed"
