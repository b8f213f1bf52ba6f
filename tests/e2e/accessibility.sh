#!/usr/bin/env bash
# The running program as a screen reader reads it (run under x_server.sh): a
# private session bus with the accessibility bus on it, the program started
# with Qt's accessibility on over a folder of three glyphs, as the menu
# entry starts it (in that folder, with no folder in the settings), and
# accessibility_client.py reading and pressing it over AT-SPI, and typing
# into it with xdotool, until it leaves by the exit command. Every wait is
# bounded; a failure ends the test.
#
# Usage: accessibility.sh PROGRAM SAMPLES-FOLDER CONTACT-ADDRESS OUT-FOLDER
set -euo pipefail

# Inside a session bus of its own, which ends with this script.
if [ -z "${PIXMOOR_A11Y_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: no dbus-run-session (Debian package dbus-daemon)" >&2; exit 1; }
    PIXMOOR_A11Y_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

exe=$1 samples=$2 contact=$3 out=$4
mkdir -p "$out"
. "$(dirname "$0")/../support/common.sh"

# Debian's interpreter, which python3-pyatspi is installed for.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "no $launcher (Debian package at-spi2-core)"
"$python" -c 'import pyatspi' 2>/dev/null || fail "no pyatspi for $python (Debian package python3-pyatspi)"
for tool in xdotool xclip; do
    command -v "$tool" >/dev/null || fail "no $tool (Debian package $tool)"
done

# The program and its settings in one folder, the glyphs in another that is
# the working folder and named by no setting: three glyphs leave 87 cells of
# the page hidden.
mkdir "$work/app" "$work/glyphs"
cp "$exe" "$work/app/Pixmoor"
cp "$samples/Calendar.bmp" "$samples/Gear.BMP" "$samples/arrow-left-2.bmp" "$work/glyphs/"
write_settings "$work/app/Pixmoor.Ini" 0 ""

# The accessibility bus, which the program and the client find through the
# session bus; it ends with the session.
"$launcher" --launch-immediately >"$out/bus-launcher.log" 2>&1 &
bus=$!
client=
cleanup_bus() {
    [ -n "$client" ] && kill "$client" 2>/dev/null || true
    kill "$bus" 2>/dev/null || true
    cleanup
}
trap cleanup_bus EXIT
wait_for 50 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress ||
    fail "the accessibility bus did not start"

cd "$work/glyphs"
# As the system names it: a copied path is the working folder's.
glyphs=$(pwd -P)
client_dir=$(cd "$(dirname "$0")" && pwd)

# The client listens for events before the program starts, as a screen
# reader that runs all session does: the program learns which events are
# listened for once, as it joins the bus, and a listener added while it
# joins may never reach it, so that its events are never sent. The client
# makes the file $listening once its listeners are registered.
listening="$work/listening"
listens() { [ -e "$listening" ] || ! kill -0 "$client" 2>/dev/null; }
# Shown in the catalogue's order, by their lower-case names.
timeout 90 "$python" "$client_dir/accessibility_client.py" "$listening" "$contact" "$glyphs" \
    arrow-left-2.bmp calendar.bmp gear.bmp >"$out/client.log" 2>&1 &
client=$!
wait_for 300 listens && [ -e "$listening" ] ||
    fail "the client did not start listening: $(cat "$out/client.log")"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/app/Pixmoor" >"$out/program.log" 2>&1 &
pid=$!

status=0
wait "$client" || status=$?
client=
cat "$out/client.log"
[ "$status" = 0 ] || fail "the accessibility checks failed (status $status; program log $out/program.log)"

# The client left by the exit command.
wait_for 100 gone || fail "the exit command did not end the program"
wait "$pid" || fail "the program ended with status $?"
pid=
echo "e2e accessibility: all checks passed"
