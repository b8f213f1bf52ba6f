#!/usr/bin/env bash
# Drives the real program on an X display of 1024 x 768 (run under
# x_server.sh), under a window manager (openbox) that frames the windows and
# raises the one clicked, as a desktop does: opens the glyph inspector from a cell's right-button menu, sees
# it open clear of the grid's cells as a window of its own, shows another
# glyph in it by a left click on that glyph's cell and goes back, replaces
# the file under it by a rename and rewrites it in place, each time seeing
# the picture the file holds now, and closes it with Escape, after which the
# settings file holds its size and place in a section of its own and every
# other byte as before; last, a rewrite that changes three pixels is told
# as "3 pixels changed", in the facts and in the Compare window, over the
# accessibility bus. Every wait is bounded; a failure ends the test at once.
set -euo pipefail

exe=$1 testdata=$2 out=$3
mkdir -p "$out"
. "$(dirname "$0")/../support/common.sh"

# The window manager, ended with the program.
command -v openbox >/dev/null || fail "openbox is not installed"
openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true; cleanup' EXIT
wm_ready() { xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for 50 wm_ready || fail "openbox did not start ($out/openbox.log)"

mkdir "$work/app" "$work/glyphs"
cp "$exe" "$work/app/Pixmoor"
src="$testdata/glyphs/jvcl/jvcl/images"
[ -d "$src" ] || fail "no test data at $src"
# Two glyphs that look different: the first is inspected, the second is
# what it is replaced by.
mapfile -t picked < <(find "$src" -maxdepth 1 -type f -iname '*.bmp' -size +600c | LC_ALL=C sort | sed -n '1p;40p')
[ "${#picked[@]}" = 2 ] || fail "too few glyphs in $src"
cp "${picked[0]}" "$work/glyphs/aaa.bmp"
cp "${picked[1]}" "$work/glyphs/bbb.bmp"
cp "${picked[0]}" "$work/first.bmp"
cp "${picked[1]}" "$work/second.bmp"
cmp -s "$work/first.bmp" "$work/second.bmp" && fail "the two glyphs are the same file"
glyphs="$work/glyphs/"
write_settings "$work/app/Pixmoor.Ini" 0 "$glyphs"
cp "$work/app/Pixmoor.Ini" "$work/settings-before"

cd "$work/glyphs"
start_program "$work/app/Pixmoor" "$out/program.log"
main_window "Pixmoor!   [$glyphs]" "$out/program.log"

title='^aaa\.bmp - Glyph Inspector$'
# A picture of the inspector as the program has drawn it.
steady_shot() { settled_picture "$inspector" "$1"; }
# Waits until the inspector's picture differs from $1, in $2.
changed_from() { picture_differs "$inspector" "$2" "$1" || fail "the inspector still shows $1"; }

# Cell 1's right-button menu: its first item is the inspector's.
open_menu "$wid" $((8 + 8 + 17)) $((8 + 7 + 17))
xdotool key Down Return
wait_for 50 window_shown "$title" || fail "Inspect did not open the inspector"
inspector=$(window_handle "$title")
owner=$(xprop -id "$inspector" WM_TRANSIENT_FOR)
case $owner in *"not found"*) ;; *) fail "the inspector is a child window the grid stays under: $owner" ;; esac

# Its frame meets none of the grid's cells: 15 x 6 of 34 x 34 from (16, 15)
# of the main window's client area.
geometry() {
    xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | paste -s -d ' '
}
read -r mx my _ _ < <(geometry "$wid")
read -r ix iy iw ih < <(geometry "$inspector")
cells_left=$((mx + 16)) cells_top=$((my + 15)) cells_right=$((mx + 16 + 15 * 34)) cells_bottom=$((my + 15 + 6 * 34))
if ((ix < cells_right && ix + iw > cells_left && iy < cells_bottom && iy + ih > cells_top)); then
    fail "the inspector at ${ix},${iy} ${iw}x${ih} covers the grid's cells at ${cells_left},${cells_top}"
fi
echo "main window at $mx,$my; inspector at $ix,$iy ${iw}x${ih}"

# A left click on another cell shows that glyph in it; one on the first
# cell, the first again.
xdotool mousemove --window "$wid" $((16 + 34 + 17)) $((15 + 17)) click 1
wait_for 50 window_shown '^bbb\.bmp - Glyph Inspector$' ||
    fail "a click on the second cell did not show its glyph: $(title_of "$inspector")"
xdotool mousemove --window "$wid" $((16 + 17)) $((15 + 17)) click 1
wait_for 50 window_shown "$title" || fail "a click on the first cell did not show its glyph: $(title_of "$inspector")"
steady_shot "$out/first.png"

# Replaced by a rename, as editors save.
cp "$work/second.bmp" "$work/glyphs/.aaa.bmp.new"
mv "$work/glyphs/.aaa.bmp.new" "$work/glyphs/aaa.bmp"
changed_from "$out/first.png" "$out/second.png"

# Rewritten in place with the first glyph: the first picture again.
cat "$work/first.bmp" > "$work/glyphs/aaa.bmp"
changed_from "$out/second.png" "$out/first-again.png"
# Its pictures as they were; the facts on the right now also tell what the
# save changed.
for shot in first first-again; do
    convert "$out/$shot.png" -crop 50%x100%+0+0 +repage "$work/$shot-pictures.png"
done
same "$work/first-pictures.png" "$work/first-again-pictures.png" ||
    fail "the first glyph written back does not look as it did"

# Escape closes it; the settings file gained its section and nothing else.
focus_window "$inspector"
xdotool key Escape
wait_for 50 window_gone "$title" || fail "Escape did not close the inspector"
wait_for 100 section_holds "$work/app/Pixmoor.Ini" Inspector Width Height Left Top ||
    fail "the inspector's size and place did not reach the settings file: $(cat "$work/app/Pixmoor.Ini")"
head -c "$(stat -c %s "$work/settings-before")" "$work/app/Pixmoor.Ini" | cmp -s - "$work/settings-before" ||
    fail "the settings file's own bytes changed"
tail -c +$(($(stat -c %s "$work/settings-before") + 1)) "$work/app/Pixmoor.Ini" >"$work/added"
grep -qx '\[Inspector\]' "$work/added" && grep -qx 'Width=[0-9]*' "$work/added" && grep -qx 'Left=-\?[0-9]*' "$work/added" ||
    fail "no inspector section: $(cat "$work/added")"
cp "$work/app/Pixmoor.Ini" "$work/settings-closed"

leave
cmp -s "$work/settings-closed" "$work/app/Pixmoor.Ini" ||
    fail "the settings file was written at exit: $(diff "$work/settings-closed" "$work/app/Pixmoor.Ini")"
# What a save changed, heard as a screen reader hears it: the program again,
# in a session bus of its own with the accessibility bus on it, over one
# glyph that a rewrite changes three pixels of (inspector_changes_client.py).
command -v dbus-run-session >/dev/null || fail "no dbus-run-session (Debian package dbus-daemon)"
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "no at-spi-bus-launcher (Debian package at-spi2-core)"
mkdir "$work/changes-app" "$work/changes"
cp "$exe" "$work/changes-app/Pixmoor"
write_settings "$work/changes-app/Pixmoor.Ini" 0 "$work/changes/"
timeout 90 dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/inspector_changes_client.py" \
    "$work/changes-app/Pixmoor" "$work/changes" "$out" | tee "$out/changes-client.log" ||
    fail "what a save changed was not told (program log $out/changes-program.log)"

echo "e2e inspector: all steps passed; pictures in $out"
