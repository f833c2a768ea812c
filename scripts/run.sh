#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo plant database on first run, starts the station.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh jobtracking badge_pictures demo_month_files  # the program and its tools only
mkdir -p build/Data
if [ ! -f build/Data/DOVovu.dud ]; then
    sqlite3 build/Data/DOVovu.dud.new <data/schema.sql
    sqlite3 build/Data/DOVovu.dud.new <data/demo.sql
    sqlite3 build/Data/DOVovu.dud.new <data/demo_activity.sql
    mv build/Data/DOVovu.dud.new build/Data/DOVovu.dud
    # The demo postings' lines in the monthly activity files, as the station writes them.
    build/demo_month_files build/Data
    echo "demo plant created in build/Data"
fi
# The badge background pictures the badge window offers (missing ones only; a plant's own stay).
build/badge_pictures build/Data
exec build/jobtracking
