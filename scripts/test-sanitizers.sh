#!/usr/bin/env bash
# Builds the tests labelled "sanitizers" (the station's, the posting path's, the database layer's,
# the archive's, and the windows that wait on a held database; see jt_add_test) a second time,
# with AddressSanitizer and UndefinedBehaviorSanitizer, into build-asan/, and runs them headless:
# a use of freed memory, an overflow or undefined behaviour fails the run. Installs nothing beyond
# what scripts/deps.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."

label='^sanitizers$'
# Unoptimised, with line tables only: the sanitizers find the same faults, and the tree builds in
# about the time of the ordinary one (CI builds both).
flags='-O0 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined'

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Configured every time (a moment), so that the test list below knows tests added since.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE= \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    "${launcher[@]}" >/dev/null

# Only the executables that run here (and what they start) are built.
mapfile -t targets < <(cd build-asan && ctest -N -L "$label" | sed -n 's/^ *Test *#[0-9]*: *//p')
[ ${#targets[@]} -gt 0 ] || { echo "no sanitizer tests found" >&2; exit 1; }
cmake --build build-asan --parallel "${JOBS:-$(nproc)}" --target "${targets[@]}"

cd build-asan
# Qt's own libraries keep caches alive until exit: leak reports would be theirs, not ours.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600 -L "$label"
