#!/usr/bin/env bash
# The installed program as a user meets it (run under x_server.sh, as root):
# installs the build into a scratch prefix, starts bin/pixmoor as an ordinary
# user (uid 65534) from a folder that user cannot write, with a configuration
# folder of its own, and finds the settings there after the first start and
# read back at the second. Every wait is bounded; a failure ends the test at
# once.
set -euo pipefail

cmake=$1 build=$2 out=$3
user=65534
[ "$(id -u)" = 0 ] || { echo "SKIP: needs root to start the program as another user"; exit 77; }
mkdir -p "$out"
. "$(dirname "$0")/../support/common.sh"
chmod 755 "$work"  # the user reaches the installed program through it

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$out/installed-install.log" 2>&1 ||
    { cat "$out/installed-install.log"; fail "cmake --install"; }
samples=$prefix/share/pixmoor/samples

# The user's own folders, and the X server's cookie, which x_server.sh keeps
# where only root reads it.
home=$work/home
mkdir -p "$home/config" "$home/runtime"
chmod 700 "$home/runtime"
cp "$XAUTHORITY" "$work/xauth"
chown -R "$user:$user" "$home" "$work/xauth"
as_user() {
    setpriv --reuid="$user" --regid="$user" --clear-groups \
        env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="$work/xauth" HOME="$home" \
        XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb "$@"
}
cd "$samples"
as_user test -w . && fail "the user can write the samples folder"
as_user test -w "$prefix/bin" && fail "the user can write the program's folder"

# Starts the installed program, waits for its window with the given caption,
# and leaves by the exit button.
start_and_leave() {
    local caption=$1 log=$2
    as_user "$prefix/bin/pixmoor" >"$log" 2>&1 &
    pid=$!
    main_window "$caption" "$log"
    leave
}

ini=$home/config/pixmoor/Pixmoor.Ini
start_and_leave "Pixmoor!   []" "$out/installed-first.log"
[ -f "$ini" ] || fail "no settings in the user's configuration folder after the first start"
[ "$(stat -c '%u %a' "$home/config/pixmoor")" = "$user 700" ] || fail "the configuration folder is not the user's alone"
[ ! -e "$prefix/bin/Pixmoor.Ini" ] && [ ! -e "$samples/Pixmoor.Ini" ] || fail "settings were written outside the configuration folder"
grep -qx 'ProgramName=Pixmoor!' "$ini" && grep -qx 'NumGlyphs=0' "$ini" && grep -qx 'CurrentDir=' "$ini" ||
    fail "the first start did not write the defaults: $(cat "$ini")"

# What the second start reads back: the folder a user would have chosen.
sed -i "s|^CurrentDir=.*|CurrentDir=$samples/|; s|^NumGlyphs=.*|NumGlyphs=2|" "$ini"
cp "$ini" "$work/before"
start_and_leave "Pixmoor!   [$samples/]" "$out/installed-second.log"
cmp -s "$ini" "$work/before" || fail "the second start or its exit rewrote the settings"
echo "settings kept in the user's configuration folder and read back"
