#!/usr/bin/env bash
# Configures (once) and builds into build/: the targets named (e.g. jobtracking), or everything
# (the program, the tests and the benchmarks) when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" ${1:+--target "$@"}
