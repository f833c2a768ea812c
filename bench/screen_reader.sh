#!/usr/bin/env bash
# Runs a command as a screen reader's user would run the program: on an X display (Xvfb), with
# the desktop accessibility bus and its registry up, Qt's AT-SPI bridge on, and a listening client
# that reads every event's object (name, role, children) as a screen reader does.
#
#   bench/screen_reader.sh build/bench/bench_office --benchmark_filter=OpenWindow
#
# Needs xvfb, at-spi2-core, python3-pyatspi and dbus (dbus-run-session).
set -uo pipefail
if [ -z "${JT_SCREEN_READER_SESSION:-}" ]; then
    exec env JT_SCREEN_READER_SESSION=1 dbus-run-session -- "$0" "$@"
fi
export DISPLAY=:$((300 + RANDOM % 50))
Xvfb "$DISPLAY" -screen 0 1600x1200x24 >/dev/null 2>&1 & pids=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & pids+=($!)
sleep 1
/usr/libexec/at-spi2-registryd >/dev/null 2>&1 & pids+=($!)
/usr/bin/python3 - >/dev/null 2>&1 <<'PY' & pids+=($!)
import pyatspi
def read(event):
    try:
        source = event.source
        source.name, source.getRoleName(), source.childCount
    except Exception:
        pass
pyatspi.Registry.registerEventListener(read, 'object:', 'window:', 'focus:')
pyatspi.Registry.start()
PY
sleep 2
trap 'kill "${pids[@]}" 2>/dev/null' EXIT
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
