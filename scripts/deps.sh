#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, only when one is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build qt6-base-dev libqt6sql6-sqlite libgl-dev sqlite3
          libzint-dev libsqlite3-dev fonts-liberation2 poppler-utils zbar-tools libbenchmark-dev
          git lintian xvfb openbox xdotool x11-utils dbus at-spi2-core python3-pyatspi)
# xvfb, xdotool: the plant soak's real stations (bench/README.md); openbox to at-spi2-core and
# python3-pyatspi: the keyboard tests under a window manager with a screen reader's bus
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
