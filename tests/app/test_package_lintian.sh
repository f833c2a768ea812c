#!/usr/bin/env bash
# The Debian package as the README makes it: named and versioned as the program says it is, and
# without an error lintian finds (the badge tool stripped, copyright, changelog, description).
#   test_package_lintian.sh BUILD_DIR JOBTRACKING
set -euo pipefail
build_dir=$1 program=$2
command -v lintian >/dev/null || { echo "lintian is missing: skipped"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB -B "$out" --config "$build_dir/CPackConfig.cmake" >/dev/null
version=$("$program" --version)
version=${version#jobtracking }
deb="$out/quorvane-job-tracking_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "FAIL: no $deb among:"; ls "$out"; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    { echo "FAIL: the package says $(dpkg-deb -f "$deb" Version), the program $version"; exit 1; }
lintian --fail-on error "$deb"
echo "passed: $deb has no lintian error"
