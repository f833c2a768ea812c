#!/usr/bin/env bash
# Runs a command as a keyboard and screen-reader user meets the program: on its own X display
# (Xvfb) under a window manager (openbox), with the desktop accessibility bus up and a listening
# client writing every focus and window event a screen reader would announce to $JT_ATSPI_LOG, one
# line each: event, role, name, checked (0/1). With --no-window-manager first, the display has
# none, as many shop-floor stations run: the program alone moves the keyboard between windows.
# With --no-screen-reader, nobody listens on the accessibility bus and the program's own bridge to
# it stays off, as at a station without a screen reader (the bridge hands every key to the bus
# and back before the program sees it).
#
#   tests/support/desktop_session.sh build/tests/app/test_desktop_keys
#   tests/support/desktop_session.sh --no-window-manager --no-screen-reader \
#       build/tests/app/test_bare_display_keys
#
# Exits 77 (ctest: skipped) only when no X server can start here; anything else missing is a fault.
set -uo pipefail
if [ -z "${JT_DESKTOP_SESSION:-}" ]; then
    exec env JT_DESKTOP_SESSION=1 dbus-run-session -- "$0" "$@"
fi
window_manager=openbox
screen_reader=1
while [ $# -gt 0 ]; do
    case $1 in
        --no-window-manager) window_manager= ;;
        --no-screen-reader) screen_reader= ;;
        *) break ;;
    esac
    shift
done
work=$(mktemp -d /tmp/jt-desktop.XXXXXX)
pids=()
stop() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT

# Waits up to five seconds for a condition, polling.
until_true() {
    for _ in $(seq 100); do "$@" && return 0; sleep 0.05; done
    return 1
}

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
if ! until_true test -s "$work/display"; then
    echo "SKIP: no X server could start here"; cat "$work/xvfb.log"; exit 77
fi
export DISPLAY=":$(head -1 "$work/display")"

if [ -n "$window_manager" ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 & pids+=($!)
    wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    until_true wm_ready ||
        { echo "the window manager did not start"; cat "$work/openbox.log"; exit 1; }
fi

if [ -z "$screen_reader" ]; then
    unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    QT_QPA_PLATFORM=xcb "$@"
    exit
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 & pids+=($!)
bus_ready() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
                  org.a11y.Bus.GetAddress >/dev/null 2>&1; }
until_true bus_ready || { echo "the accessibility bus did not start"; cat "$work/bus.log"; exit 1; }

export JT_ATSPI_LOG="$work/heard.log"
/usr/bin/python3 - "$JT_ATSPI_LOG" >"$work/listener.log" 2>&1 <<'PY' &
import sys
import pyatspi
log = open(sys.argv[1], 'a', buffering=1)
def heard(event):
    try:
        source = event.source
        checked = source.getState().contains(pyatspi.STATE_CHECKED)
        if event.type.startswith('object:state-changed:focused') and not event.detail1:
            return
        log.write('%s\t%s\t%s\t%d\n' % (event.type, source.getRoleName(), source.name, checked))
    except Exception:
        pass
pyatspi.Registry.registerEventListener(heard, 'object:state-changed:focused', 'window:activate')
log.write('listening\n')
pyatspi.Registry.start()
PY
pids+=($!)
until_true grep -q listening "$JT_ATSPI_LOG" 2>/dev/null ||
    { echo "the listening client did not start"; cat "$work/listener.log"; exit 1; }

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
