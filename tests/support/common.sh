# Shared by the test scripts of tests/e2e and tests/install (sourced, after
# `set -euo pipefail`): a scratch folder $work removed at exit with the
# program $pid stopped, fail, bounded waiting, picture comparison, and the
# steps every end-to-end script takes with the main window.

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to $1 tenths of a second for the command in the rest to succeed.
wait_for() {
    local tries=$1; shift
    for ((i = 0; i < tries; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Whether two pictures are the same, pixel for pixel.
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }

# --- the main window of the program $pid, on an X display

# The command buttons are 39 x 36 at top 240; a click goes to the middle.
button_x() { echo $(($1 + 19)); }
bar_y=258

caption_is() {
    local title
    title=$(xdotool getwindowname "$wid")
    [ "$title" = "$1" ] || fail "caption is '$title', not '$1'"
}

# Waits for the main window, sets $wid to it and checks its caption ($1);
# $2 is the program's log, named when it fails.
main_window() {
    # A warning of the settings' place is modal before the main window shows.
    wait_for 100 xdotool search --onlyvisible --name '^Pixmoor!' || {
        local warning=no
        xdotool search --onlyvisible --name '^Warning$' >/dev/null 2>&1 && warning=a
        fail "main window did not show, $warning Warning box is up ($2)"
    }
    wid=$(xdotool search --onlyvisible --name '^Pixmoor!' | head -n 1)
    caption_is "$1"
}

gone() { ! kill -0 "$pid" 2>/dev/null; }

# Leaves by the exit button; the program must end, with status 0.
leave() {
    xdotool mousemove --window "$wid" "$(button_x 509)" "$bar_y" click 1
    wait_for 100 gone || fail "the exit button did not end the program"
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" = 0 ] || fail "the program ended with status $status"
}
