#!/usr/bin/env bash
# A package built later installs over one built earlier: the version computed for a checkout
# after one more commit compares newer as dpkg compares package versions; and this build's
# program and package carry the same version.
#   test_package_version.sh SOURCE_DIR BUILD_DIR JOBTRACKING
set -euo pipefail
source_dir=$1 build_dir=$2 program=$3
command -v git >/dev/null || { echo "git is missing: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version_of() { cmake -DJT_SOURCE="$1" -P "$source_dir/cmake/version.cmake"; }
commit() { git -C "$work" -c user.name=t -c user.email=t@t.invalid commit -q --allow-empty -m "$1"; }

git -C "$work" init -q
commit first
earlier=$(version_of "$work")
commit second
later=$(version_of "$work")
echo "earlier build: $earlier, later build: $later"
dpkg --compare-versions "$later" gt "$earlier" ||
    { echo "FAIL: $later does not compare newer than $earlier"; exit 1; }
# An exported tree (no git) still has a version dpkg takes.
exported=$(version_of "$work/nowhere")
dpkg --validate-version "$exported" || { echo "FAIL: $exported is no package version"; exit 1; }

packaged=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
said=$("$program" --version)
[ "$said" = "jobtracking $packaged" ] ||
    { echo "FAIL: the program says '$said', its package is version '$packaged'"; exit 1; }
echo "passed: the package and the program are version $packaged"
