#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless; then the station's, the
# posting's, the database's and the archive's tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
cd ..
# The run command's set-up on this checkout, proved without a screen.
scripts/run.sh --check
scripts/test-sanitizers.sh
