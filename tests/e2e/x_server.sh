#!/usr/bin/env bash
# Runs a command in an X server of its own (Xvfb) and ends with its status,
# unshaken by what runs beside it on the machine: the server takes a free
# display number itself as it starts (-displayfd), where two runs that
# each pick one first may take the same; its cookie is in this run's own
# scratch folder; and it never resets when its last client leaves
# (-noreset), which would read that file again, so the server goes on
# as it started even if the file is gone. DISPLAY and XAUTHORITY name the
# server for the command.
#
# Usage: x_server.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
set -euo pipefail

screen=$1
shift
. "$(dirname "$0")/../support/common.sh"
for tool in Xvfb xauth mcookie; do
    command -v "$tool" >/dev/null || fail "no $tool (Debian packages xvfb, xauth, util-linux)"
done

server=
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    cleanup
}
trap stop_server EXIT

# The server loads every cookie of its file, whatever display an entry
# names; clients look for their display's, added once its number is known.
export XAUTHORITY="$work/Xauthority"
: >"$XAUTHORITY"  # xauth warns of a file it makes
cookie=$(mcookie)
xauth -q add :0 . "$cookie"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$XAUTHORITY" \
    3>"$work/display" >"$work/server.log" 2>&1 &
server=$!
# It writes the number once it takes clients.
started() { [ -n "$(cat "$work/display")" ] || gone_server; }
gone_server() { ! kill -0 "$server" 2>/dev/null; }
wait_for 300 started && ! gone_server ||
    fail "Xvfb did not start: $(tail -n 5 "$work/server.log")"
number=$(head -n 1 "$work/display")
xauth -q add ":$number" . "$cookie"
export DISPLAY=":$number"

status=0
"$@" || status=$?
exit "$status"
