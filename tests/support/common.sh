# Shared by the test scripts of tests/e2e and tests/install (sourced, after
# `set -euo pipefail`): a scratch folder $work removed at exit with the
# program $pid (and a compositor $weston_pid) stopped, fail, bounded waiting,
# picture comparison, and the steps every end-to-end script takes with the
# program's windows: on an X display, or with platform=wayland set before
# sourcing, on weston inside that display.

work=$(mktemp -d)
pid=
weston_pid=
platform=${platform:-x11}
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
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

# Runs the command in the arguments where no window system can be found: no
# display named, and an empty runtime folder of the test's own, so that no
# Wayland socket is found by its default name either. Assignments given
# first (DISPLAY=...) still take effect.
without_display() {
    mkdir -p -m 700 "$work/runtime"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work/runtime" "$@"
}

# The program's settings file $1 as a first run of the tests wants it: the
# image-count choice $2 and the folder $3, no saved folders.
write_settings() {
    cat > "$1" <<INI
[Program]
ProgramName=Pixmoor!
Version=0.9
[Preferences]
NumGlyphs=$2
CurrentDir=$3
[Saved Dirs]
DirCount=0
INI
}

# Whether the settings file $1 holds, in its section $2, a number for each
# key of the rest. The program writes a window's place a key at a time, as
# the window closes and after the window system has taken it off the screen.
section_holds() {
    local file=$1 section=$2
    shift 2
    awk -v section="[$section]" -v want="$*" '
        /^\[/ { inside = ($0 == section); next }
        inside && /^[A-Za-z]+=-?[0-9]+$/ { have[substr($0, 1, index($0, "=") - 1)] = 1 }
        END { n = split(want, keys, " "); for (i = 1; i <= n; i++) if (!(keys[i] in have)) exit 1 }' "$file"
}

# Copies the first $2 toolbar glyphs of the test data under $1 (their names
# in byte order) into the folder $3.
copy_test_glyphs() {
    local src="$1/glyphs/jvcl/jvcl/images"
    [ -d "$src" ] || fail "no test data at $src"
    # sed, not head, takes the first ones: head would end while sort still
    # writes, and pipefail would take sort's broken pipe for a failure.
    find "$src" -maxdepth 1 -type f -iname '*.bmp' | LC_ALL=C sort | sed -n "1,$2p" |
        while IFS= read -r f; do cp "$f" "$3/"; done
}

# Whether two pictures are the same, pixel for pixel.
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }

# --- the program's windows
#
# A window is named by a handle: on X its window id; on Wayland, where no
# client sees another's windows, the extended regular expression its title
# matches, which weston's scene graph is searched for. Points are in the
# window's client area.

# weston runs on its X11 back end, in the X display: its headless back end
# makes no seat, so no pointer or keyboard could reach a client, while on X
# it takes the display's input in its output window and hands it on as
# Wayland input. --debug opens its scene graph (weston-debug) and its
# screenshots (weston-screenshooter) to any client. $1: its log; $2: the
# shell, desktop-shell.so unless given.
weston_width=1024 weston_height=768
start_weston() {
    mkdir -p -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=pixmoor-e2e
    # No panel: a maximised window has the whole output. A plain ground, and
    # windows that come and go at once, without fading in or out.
    cat >"$work/weston.ini" <<'INI'
[shell]
panel-position=none
background-color=0xff204060
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
    weston --backend=x11-backend.so --use-pixman --width=$weston_width --height=$weston_height \
        --shell="${2:-desktop-shell.so}" --socket="$WAYLAND_DISPLAY" --config="$work/weston.ini" \
        --idle-time=0 --debug --log="$1" >/dev/null 2>&1 &
    weston_pid=$!
    wait_for 100 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start ($1)"
    wait_for 100 xdotool search --class weston || fail "weston's output window did not show ($1)"
    weston_xid=$(xdotool search --class weston | head -n 1)
    # Keys go to weston's window wherever the pointer is.
    xdotool windowfocus --sync "$weston_xid"
}

stop_weston() {
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    weston_pid=
}

# The frame Qt draws round a window on Wayland (weston draws none): left,
# top, right and bottom; none round a full-screen window.
frame=(3 30 3 3)

# Lines "left top right bottom<TAB>title" of the top-level windows on weston,
# frame included.
wl_windows() {
    weston-debug scene-graph 2>/dev/null | awk '
        /role xdg_toplevel/ {
            t = $0
            sub(/.*top-level window \047/, "", t)
            sub(/\047 of [^ ]+, 0x[0-9a-f]+\):$/, "", t)
            next
        }
        t != "" && /position:/ { gsub(/[(),]/, " "); printf "%s %s %s %s\t%s\n", $2, $3, $5, $6, t; t = "" }'
}

# "left top right bottom" of window $1, frame included (Wayland).
window_box() {
    local box
    box=$(wl_windows | awk -F '\t' -v want="$1" '$2 ~ want { print $1; exit }')
    [ -n "$box" ] || return 1
    echo "$box"
}

window_shown() {
    if [ "$platform" = wayland ]; then
        window_box "$1" >/dev/null
    else
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
    fi
}
window_gone() { ! window_shown "$1"; }

# The handle of the window whose title matches $1.
window_handle() {
    if [ "$platform" = wayland ]; then
        echo "$1"
    else
        xdotool search --onlyvisible --name "$1" | head -n 1
    fi
}

title_of() {
    if [ "$platform" = wayland ]; then
        wl_windows | awk -F '\t' -v want="$1" '$2 ~ want { print $2; exit }'
    else
        xdotool getwindowname "$1"
    fi
}

# Moves the pointer to point ($2, $3) of window $1; more arguments are a
# click's options and button.
point_at() {
    local handle=$1 x=$2 y=$3 left top right bottom
    shift 3
    if [ "$platform" = wayland ]; then
        read -r left top right bottom < <(window_box "$handle") || fail "no window '$handle'"
        xdotool mousemove --window "$weston_xid" $((left + frame[0] + x)) $((top + frame[1] + y)) "$@"
    else
        xdotool mousemove --window "$handle" "$x" "$y" "$@"
    fi
}
# The motion and the button go in one command: weston reads them from the X
# display in that order and hands them on in that order.
click_in() {
    local handle=$1 x=$2 y=$3
    shift 3
    point_at "$handle" "$x" "$y" click "$@" 1
}

# Makes window $1 the one keys go to. On Wayland the compositor gives its
# windows the keyboard, the last one shown or clicked.
focus_window() {
    [ "$platform" = wayland ] || xdotool windowfocus --sync "$1"
}

# The pointer out of every window's client area, so that no hover frame
# shows. On Wayland it stays in weston's output, whose corner it takes.
park() {
    if [ "$platform" = wayland ]; then
        xdotool mousemove --window "$weston_xid" $((weston_width - 1)) $((weston_height - 1))
    else
        xdotool mousemove 1000 700
    fi
}

# weston's X11 back end learns where the pointer is only when the pointer
# enters its output window; until then it adds up the pointer's motion from
# a place of its own, and clicks land elsewhere than the X pointer is. The X
# screen is larger than that window (see tests/e2e/CMakeLists.txt), so the
# pointer is taken out of it and brought back in, to point ($2, $3) of
# window $1, until weston shows the program's cursor there. No-op on X.
cursor_box() {
    weston-debug scene-graph 2>/dev/null | awk -v pid="$1" '
        /role wl_pointer-cursor, PID / { mine = ($0 ~ "PID " pid ","); next }
        mine && /position:/ { gsub(/[(),]/, " "); print $2, $3, $5, $6; exit }'
}
cursor_on() {
    local left top right bottom
    read -r left top right bottom < <(cursor_box "$pid") || return 1
    ((left <= $1 && $1 < right && top <= $2 && $2 < bottom))
}
bring_pointer_in() {
    [ "$platform" = wayland ] || return 0
    local handle=$1 x=$2 y=$3 left top right bottom under
    xdotool mousemove --window "$weston_xid" "$weston_width" 0
    under=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
    [ "$under" != "$weston_xid" ] ||
        fail "the pointer cannot leave weston's window: the X screen is $(xdotool getdisplaygeometry | tr ' ' x), weston's window ${weston_width}x$weston_height"
    read -r left top right bottom < <(window_box "$handle") || fail "no window '$handle'"
    x=$((left + frame[0] + x)) y=$((top + frame[1] + y))
    xdotool mousemove --window "$weston_xid" "$x" "$y"
    wait_for 100 cursor_on "$x" "$y" || {
        local seen
        seen=$(weston-debug scene-graph 2>/dev/null | grep -A 1 'role wl_pointer-cursor' | tr -s '\t\n' '  ')
        fail "weston's pointer is not at ($x, $y), where the X pointer is, over the program (PID $pid); its cursor: ${seen:-none}"
    }
}

# A picture ($2) of the client area of window $1.
picture_of() {
    if [ "$platform" = wayland ]; then
        local left top right bottom shots="$work/screenshots"
        read -r left top right bottom < <(window_box "$1") || fail "no window '$1'"
        rm -rf "$shots" && mkdir "$shots"
        (cd "$shots" && weston-screenshooter) || fail "weston-screenshooter failed"
        convert "$shots"/*.png \
            -crop $((right - left - frame[0] - frame[2]))x$((bottom - top - frame[1] - frame[3]))+$((left + frame[0]))+$((top + frame[1])) \
            +repage "$2"
    else
        import -window "$1" "$2"
    fi
}

# The state of the thread whose /proc folder is $1: S when it sleeps.
thread_state() { sed 's/.*) //' "$1/stat" 2>/dev/null | cut -d ' ' -f 1; }

# "name state (where it waits)" of each thread of process $1, for a run
# that gives up.
threads_of() {
    local task
    for task in /proc/"$1"/task/*; do
        printf ' %s %s (%s)' "$(cat "$task/comm" 2>/dev/null)" "$(thread_state "$task")" "$(cat "$task/wchan" 2>/dev/null)"
    done
}

# Whether the program $pid, and weston when it runs, is at rest: every
# thread asleep, none running or ready to run. xdotool waits for the X
# server as it ends, which has then sent its input on to the program: at
# rest, the program has handled that input and sent what it drew.
at_rest() {
    local p task
    for p in $pid $weston_pid; do
        for task in /proc/"$p"/task/*; do
            [ "$(thread_state "$task")" = S ] || return 1
        done
    done
}

# Waits for the program to be at rest; $1 names what for, when it gives up.
wait_for_rest() {
    wait_for 100 at_rest && return 0
    gone && fail "the program ended ($1)"
    local compositor=
    [ -n "$weston_pid" ] && compositor="; weston's:$(threads_of "$weston_pid")"
    fail "the program is not at rest ($1); its threads:$(threads_of "$pid")$compositor"
}

# A picture ($2) of window $1 as the program has drawn it: the pointer
# parked, and taken twice, the same, each time with the program at rest.
settled_picture() {
    local try
    for ((try = 0; try < 30; try++)); do
        park
        wait_for_rest "$2"
        picture_of "$1" "$2"
        wait_for_rest "$2"
        picture_of "$1" "$work/settled.png"
        same "$2" "$work/settled.png" && return 0
    done
    fail "the picture of window $1 did not settle ($2)"
}

# A settled picture ($2) of window $1 that is the same as the picture $3
# ($4 = same) or differs from it ($4 = differs), taken again while it is
# not, until the program has had a while; whether it came to be so.
settled_as() {
    local try is
    for ((try = 0; try < 20; try++)); do
        settled_picture "$1" "$2"
        same "$2" "$3" && is=same || is=differs
        [ "$is" = "$4" ] && return 0
    done
    return 1
}
picture_same() { settled_as "$1" "$2" "$3" same; }
picture_differs() { settled_as "$1" "$2" "$3" differs; }

# The right-button menu of the program (on X): a shown window of its class
# that the window manager leaves alone and that is not a tooltip.
menu_window() {
    local w
    for w in $(xdotool search --onlyvisible --class Pixmoor 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && continue
        echo "$w"
        return 0
    done
    return 1
}
# Lines "id title type" of the program's shown windows, for a run that
# gives up.
shown_windows() {
    local w
    for w in $(xdotool search --onlyvisible --class Pixmoor 2>/dev/null); do
        printf '%s "%s" %s; ' "$w" "$(xdotool getwindowname "$w" 2>/dev/null)" \
            "$(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //')"
    done
}
# Right-clicks point ($2, $3) of window $1 and waits for the menu, which
# then has the keyboard: the program opens it before it reads its next
# input.
open_menu() {
    point_at "$1" "$2" "$3" click 3
    wait_for 100 menu_window || fail "no menu showed at ($2, $3) of window $1; shown: $(shown_windows)"
}

# Starts the program ($1) with its output in $2 and sets $pid. On Wayland it
# gets no X display to fall back on.
start_program() {
    if [ "$platform" = wayland ]; then
        env -u DISPLAY QT_QPA_PLATFORM=wayland "$1" >"$2" 2>&1 &
    else
        "$1" >"$2" 2>&1 &
    fi
    pid=$!
}

# --- the main window of the program $pid

# The command buttons are 39 x 36 at top 240; a click goes to the middle.
button_x() { echo $(($1 + 19)); }
bar_y=258

# Waits for the main window's caption to be $1: the program sets it when
# it has done what changed it, which may be after another window went.
caption_now_is() { [ "$(title_of "$wid")" = "$1" ]; }
caption_is() {
    wait_for 100 caption_now_is "$1" || fail "caption is '$(title_of "$wid")', not '$1'"
}

# Waits for the main window, sets $wid to it and checks its caption ($1);
# $2 is the program's log, named when it fails.
main_window() {
    # A warning of the settings' place is modal before the main window shows.
    wait_for 100 window_shown '^Pixmoor!' || {
        local warning=no
        window_shown '^Warning$' && warning=a
        fail "main window did not show, $warning Warning box is up ($2)"
    }
    wid=$(window_handle '^Pixmoor!')
    caption_is "$1"
    # Between two of the command buttons: no tooltip, no hover frame.
    bring_pointer_in "$wid" 450 "$bar_y"
}

gone() { ! kill -0 "$pid" 2>/dev/null; }

# Leaves by the exit button; the program must end, with status 0.
leave() {
    click_in "$wid" "$(button_x 509)" "$bar_y"
    wait_for 100 gone || {
        window_shown '^Pixmoor!' && fail "the exit button did not close the main window"
        fail "the main window closed but the program did not end; its threads:$(threads_of "$pid")"
    }
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" = 0 ] || fail "the program ended with status $status"
}
