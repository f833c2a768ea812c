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
# A display of its own, numbered by Xvfb once it is ready to take clients.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 & pids=($!)
number=
read -r -t 10 number <"$fifo"
rm -f "$fifo"
if [ -z "$number" ] || ! kill -0 "${pids[0]}" 2>/dev/null; then
    echo "screen_reader.sh: Xvfb did not start" >&2
    kill "${pids[@]}" 2>/dev/null
    exit 2
fi
export DISPLAY=:$number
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
