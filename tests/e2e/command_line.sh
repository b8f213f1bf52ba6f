#!/usr/bin/env bash
# Drives the real program on an X display (run under x_server.sh) from its
# command line: `pixmoor FILE` opens the file's folder on the page that holds
# it with its cell selected, whose path the right-button menu copies; a crop
# of a cell put on the clipboard as a PNG picture, as a screenshot tool puts
# it, is found from page 1 through the right-button menu. The settings file
# is the same before and after. Every wait is bounded; a failure ends the
# test at once.
set -euo pipefail

exe=$1 testdata=$2 out=$3
mkdir -p "$out"
. "$(dirname "$0")/../support/common.sh"

# The program and its settings in one folder; the glyphs, 100 of them (two
# pages), in a folder the settings do not name.
mkdir "$work/app" "$work/glyphs" "$work/stored"
cp "$exe" "$work/app/Pixmoor"
copy_test_glyphs "$testdata" 100 "$work/glyphs"
glyphs="$work/glyphs/"
write_settings "$work/app/Pixmoor.Ini" 0 "$work/stored/"
cp "$work/app/Pixmoor.Ini" "$work/settings-before"

# The name on disk of glyph $1 of the glyph folder in the catalogue's order.
catalogue_name() {
    (cd "$glyphs" && for f in *; do
        [ -f "$f" ] || continue
        printf '%s\t%s\n' "$(printf '%s' "$f" | LC_ALL=C tr A-Z a-z)" "$f"
    done | LC_ALL=C sort -s -t $'\t' -k1,1 | sed -n "$1p" | cut -f2)
}
paste() { xclip -o -selection clipboard -t text/plain; }
clipboard_is() {
    printf '%s' "$1" >"$work/clip-expected"
    wait_for 100 eval "paste >'$work/clip' 2>/dev/null && cmp -s '$work/clip' '$work/clip-expected'" ||
        fail "clipboard holds '$(paste 2>/dev/null)', expected '$1'"
}

# --- --help and --version need no window, nor a display
env -u DISPLAY "$work/app/Pixmoor" --version >"$work/version" 2>&1 || fail "--version ended with status $?"
[ "$(cat "$work/version")" = "Pixmoor 0.9" ] || fail "--version printed '$(cat "$work/version")'"
status=0
"$work/app/Pixmoor" "$work/gone" >"$work/gone.out" 2>"$work/gone.err" || status=$?
[ "$status" = 2 ] && [ ! -s "$work/gone.out" ] && [ "$(wc -l <"$work/gone.err")" = 1 ] ||
    fail "a path that does not exist: status $status, '$(cat "$work/gone.out" "$work/gone.err")'"

# --- pixmoor FILE: glyph 97 is cell 7 of page 2
file=$(catalogue_name 97)
"$work/app/Pixmoor" "$glyphs$file" >"$out/program.log" 2>&1 &
pid=$!
main_window "Pixmoor!   [$glyphs]" "$out/program.log"

click() { click_in "$wid" "$1" "$2"; }
shot() { settled_picture "$wid" "$1"; }
# Cell $1's middle, in the client area: panel at (8, 8), cells 35 apart from (8, 7).
cell_x() { echo $((8 + ($1 - 1) % 15 * 35 + 8 + 17)); }
cell_y() { echo $((8 + ($1 - 1) / 15 * 35 + 7 + 17)); }
# Item $2 (its mnemonic letter) of the right-button menu of cell $1.
menu_item() {
    open_menu "$wid" "$(cell_x "$1")" "$(cell_y "$1")"
    xdotool key "$2"
}

shot "$out/started.png"
menu_item 7 p
clipboard_is "$glyphs$file"

# --- a picture of cell 1 of page 2, cut from a screenshot with the face
# round the glyph, found from page 1
convert "$out/started.png" -crop 34x34+$((8 + 8))+$((8 + 7)) +repage "$out/cell.png"
click "$(cell_x 1)" "$(cell_y 1)"
shot "$out/expected.png"
click "$(button_x 8)" "$bar_y"
picture_differs "$wid" "$out/page1.png" "$out/expected.png" || fail "the first page button did not change the page"
xclip -selection clipboard -t image/png -i "$out/cell.png"
wait_for 30 eval "xclip -o -selection clipboard -t TARGETS | grep -qx image/png" || fail "the picture is not on the clipboard"
menu_item 1 b
picture_same "$wid" "$out/found.png" "$out/expected.png" ||
    fail "the picture did not go to cell 1 of page 2 ($out/found.png)"

leave
cmp -s "$work/settings-before" "$work/app/Pixmoor.Ini" || fail "the settings file changed"
echo "e2e command line: all steps passed; pictures in $out"
