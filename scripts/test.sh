#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
cd ..
# The run command's set-up on this checkout, proved without a screen.
scripts/run.sh --check
# The station, posting, database and archive tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
scripts/test-sanitizers.sh
