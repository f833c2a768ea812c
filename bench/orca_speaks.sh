#!/usr/bin/env bash
# Whether Orca, the screen reader, speaks the station's refusals and order entry's saves: the
# program on an X display of its own (Xvfb) under a window manager, the accessibility bus up, Orca
# running with its speech written to its debug log instead of a sound card, the keys and clicks
# typed through the X server (bench/reader_speech), and the words Orca spoke read from that log.
#
#   bench/orca_speaks.sh [build]
#
# Needs orca, xvfb, openbox, xdotool, at-spi2-core, sqlite3 and dbus (dbus-run-session). Orca
# runs once per user: while another Orca of this user runs, the check says so and does not start.
# Exit status 0 when Orca spoke every step's words, 1 when it missed one, 2 when it could not run.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ -z "${JT_ORCA_SESSION:-}" ]; then
    for tool in orca Xvfb openbox xdotool sqlite3 dbus-run-session; do
        command -v "$tool" >/dev/null || { echo "orca_speaks.sh: $tool is missing" >&2; exit 2; }
    done
    [ -x "$build/bench/reader_speech" ] ||
        { echo "orca_speaks.sh: build $build/bench/reader_speech first" >&2; exit 2; }
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "orca_speaks.sh: another Orca of this user is running; it runs once per user" >&2
        exit 2
    fi
    exec env JT_ORCA_SESSION=1 dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d /tmp/jt-orca.XXXXXX)
pids=()
stop() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    sleep 2  # Orca may wait for its own loop to end; it must not outlive the check
    for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
    wait 2>/dev/null
}
trap stop EXIT

# Waits up to `seconds` for a condition, polling.
until_true() {
    local seconds=$1; shift
    for _ in $(seq $((seconds * 20))); do "$@" && return 0; sleep 0.05; done
    return 1
}

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
until_true 5 test -s "$work/display" || { echo "no X server could start"; exit 2; }
export DISPLAY=":$(head -1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 & pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
until_true 5 wm_ready || { echo "the window manager did not start"; exit 2; }
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 & pids+=($!)
bus_ready() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
                  org.a11y.Bus.GetAddress >/dev/null 2>&1; }
until_true 5 bus_ready || { echo "the accessibility bus did not start"; exit 2; }

# The demo plant, as the run script makes it.
mkdir -p "$work/plant/Data"
for script in data/schema.sql data/demo.sql; do
    sqlite3 "$work/plant/Data/DOVovu.dud" <"$script" || { echo "no demo plant"; exit 2; }
done

# Orca with no speech server: what it would say is written to a log of its own, one line each
# as it comes (its "speech" log, through Orca's settings). Braille off: without a display it
# retries at every event. JT_ORCA_DEBUG=1 writes Orca's debug log too (every event it took or
# dropped), which slows it down many times over.
mkdir -p "$work/orca"
cat >"$work/orca/orca-customizations.py" <<'PY'
import logging
import os
import orca.settings
orca.settings.speechServerFactory = ''
orca.settings.speechFactoryModules = []
orca.settings.enableBraille = False
orca.settings.enableBrailleMonitor = False
spoken = logging.FileHandler(os.environ['JT_ORCA_LOG'])
spoken.setFormatter(logging.Formatter('%(message)s'))
logging.getLogger('speech').addHandler(spoken)
PY
export JT_ORCA_LOG="$work/spoken.log"
debug=()
[ "${JT_ORCA_DEBUG:-}" = 1 ] && debug=(--debug-file "$work/orca-debug.log")
orca -d braille -u "$work/orca" "${debug[@]}" >"$work/orca.out" 2>&1 & pids+=($!)
until_true 60 grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$JT_ORCA_LOG" 2>/dev/null ||
    { echo "Orca did not start:"; tail -5 "$work/orca.out"; exit 2; }

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$build/bench/reader_speech" "$work/plant"
status=$?
echo
echo "Orca spoke ($JT_ORCA_LOG):"
sed "s/^SPEECH OUTPUT: /  /" "$JT_ORCA_LOG"
[ "${JT_ORCA_DEBUG:-}" = 1 ] &&
    echo "events Orca dropped as a deluge: $(grep -ac 'due to deluge' "$work/orca-debug.log")"
exit $status
