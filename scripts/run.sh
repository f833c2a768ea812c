#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo plant database on first run, starts the station.
#   scripts/run.sh           the station in a window on the demo plant
#   scripts/run.sh --check   the same set-up, then proves it without a screen (CI runs this): the
#                            demo plant's monthly files hold its postings, and the program itself
#                            says its start-up found the plant it is pointed at whole (it fails
#                            whenever the window would open with a message).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
[ -x build/jobtracking ] || echo "Building the program: the first run takes several minutes."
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
# The program's own start-up, on the plant its settings name, as the user's run would start it.
said=$(build/jobtracking --check-start-up 2>&1) ||
    { echo "check failed: the station would open with this message:"; echo "$said"; exit 1; }
echo "$said"
echo "check passed: the station starts on its plant without a message"
