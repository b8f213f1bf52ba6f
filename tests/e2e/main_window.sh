#!/usr/bin/env bash
# Drives the real program on an X display (run under xvfb-run): shows the
# main window over a folder of real glyphs, pages forward and back, selects a
# cell, copies its path, switches the disabled look, opens and closes the
# about box, picks another folder in the folder chooser and leaves by the
# exit button. Every wait is bounded; a failure ends the test at once.
set -euo pipefail

exe=$1 testdata=$2 out=$3
mkdir -p "$out"
. "$(dirname "$0")/../support/common.sh"

# The program and its settings in one folder, the glyphs in another that is
# also the working folder. 100 glyphs make two pages.
mkdir "$work/app" "$work/glyphs"
cp "$exe" "$work/app/Pixmoor"
src="$testdata/glyphs/jvcl/jvcl/images"
[ -d "$src" ] || fail "no test data at $src"
# sed, not head, takes the first ones: head would end while sort still
# writes, and pipefail would take sort's broken pipe for a failure.
find "$src" -maxdepth 1 -type f -iname '*.bmp' | LC_ALL=C sort | sed -n 1,100p |
    while IFS= read -r f; do cp "$f" "$work/glyphs/"; done
glyphs="$work/glyphs/"
# A second glyph folder inside the first, for the folder chooser.
mkdir "$work/glyphs/more"
find "$testdata/glyphs/devcpp/Source/Images/newlook" -maxdepth 1 -type f -iname '*.bmp' | LC_ALL=C sort | sed -n 1,5p |
    while IFS= read -r f; do cp "$f" "$work/glyphs/more/"; done
# Its first glyph has a name that is not UTF-8: the copied path must be its
# exact bytes.
cp "$work/glyphs/more/about.bmp" "$work/glyphs/more/0caf"$'\xe9'".bmp"
cat > "$work/app/Pixmoor.Ini" <<INI
[Program]
ProgramName=Pixmoor!
Version=0.9
[Preferences]
NumGlyphs=2
CurrentDir=$glyphs
[Saved Dirs]
DirCount=0
INI
cp "$work/app/Pixmoor.Ini" "$work/settings-before"

cd "$work/glyphs"
"$work/app/Pixmoor" >"$out/program.log" 2>&1 &
pid=$!

main_window "Pixmoor!   [$glyphs]" "$out/program.log"

# Points are in the client area; the pointer is parked outside the window
# before each picture so that no hover frame shows.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
park() { xdotool mousemove 1000 700; }
shot() { park; sleep 0.3; import -window "$wid" "$1"; }

next=$(button_x 88) previous=$(button_x 48) copy=$(button_x 280) bulb=$(button_x 392)

# The name on disk of glyph $2 of folder $1 in the catalogue's order: names
# lower-cased in A-Z alone, compared as bytes.
catalogue_name() {
    (cd "$1" && for f in *; do
        [ -f "$f" ] || continue
        printf '%s\t%s\n' "$(printf '%s' "$f" | LC_ALL=C tr A-Z a-z)" "$f"
    done | LC_ALL=C sort -s -t $'\t' -k1,1 | sed -n "$2p" | cut -f2)
}
# Waits for the clipboard to hold exactly the bytes $1, which must name a file.
clipboard_holds() {
    printf '%s' "$1" >"$work/clip-expected"
    wait_for 30 bash -c "xclip -o -selection clipboard -t text/plain >'$work/clip' 2>/dev/null && cmp -s '$work/clip' '$work/clip-expected'" ||
        fail "clipboard holds '$(xclip -o -selection clipboard -t text/plain 2>/dev/null)', expected '$1'"
    [ -f "$1" ] || fail "the copied path does not open a file"
}

shot "$out/page1.png"

click "$next" $bar_y
shot "$out/page2.png"
same "$out/page1.png" "$out/page2.png" && fail "next did not change the page"
click "$previous" $bar_y
shot "$out/page1-again.png"
same "$out/page1.png" "$out/page1-again.png" || fail "previous did not bring back page 1"

# The stored image count is in force: the selector's neighbour "1" shows
# the page otherwise, and going back to "2" shows it as it started.
xdotool windowfocus --sync "$wid"
xdotool key Up
shot "$out/one-image.png"
same "$out/page1.png" "$out/one-image.png" && fail "the image count did not change what the cells show"
xdotool key Down
shot "$out/two-images.png"
same "$out/page1.png" "$out/two-images.png" || fail "the stored image count was not the one shown at start"

# Cell 5 stands in column 4 of row 0: panel at (8, 8), cells 35 apart at (8, 7).
click $((8 + 4 * 35 + 8 + 17)) $((8 + 7 + 17))
click "$copy" $bar_y
clipboard_holds "$glyphs$(catalogue_name "$glyphs" 5)"

shot "$out/selected.png"
click "$bulb" $bar_y
shot "$out/disabled.png"
same "$out/selected.png" "$out/disabled.png" && fail "the disabled look did not change the cells"
click "$bulb" $bar_y
shot "$out/enabled.png"
same "$out/selected.png" "$out/enabled.png" || fail "the second toggle did not bring the look back"

# The about box: opened by its button, closed by Enter.
click "$(button_x 469)" $bar_y
wait_for 50 xdotool search --onlyvisible --name '^About$' || fail "the about box did not show"
about=$(xdotool search --onlyvisible --name '^About$' | head -n 1)
park; sleep 0.3; import -window "$about" "$out/about.png"
xdotool windowfocus --sync "$about"
xdotool key Return
wait_for 50 bash -c "! xdotool search --onlyvisible --name '^About\$'" || fail "Enter did not close the about box"

# The folder chooser: the folder button opens it on the shown folder; a
# double-click on the subfolder's line (the last one, one line below the
# path's lines) goes there, and OK shows it and writes the settings.
click "$(button_x 352)" $bar_y
wait_for 50 xdotool search --onlyvisible --name '^Select Directory$' || fail "the folder chooser did not show"
chooser=$(xdotool search --onlyvisible --name '^Select Directory$' | head -n 1)
depth=$(printf '%s' "${glyphs%/}" | tr -cd / | wc -c)   # lines above the subfolder's
line_y=$((19 + 2 + depth * 16 + 1 * 16 + 8))
xdotool mousemove --window "$chooser" 300 "$line_y" click --repeat 2 --delay 80 1
park; sleep 0.3; import -window "$chooser" "$out/chooser.png"
xdotool mousemove --window "$chooser" 500 34 click 1
wait_for 50 bash -c "! xdotool search --onlyvisible --name '^Select Directory\$'" || fail "OK did not close the chooser"
more="${glyphs}more/"
caption_is "Pixmoor!   [$more]"
grep -qxF "CurrentDir=$more" "$work/app/Pixmoor.Ini" || fail "the settings file does not hold the new folder"
cp "$work/app/Pixmoor.Ini" "$work/settings-before"
shot "$out/more.png"
click $((8 + 8 + 17)) $((8 + 7 + 17))
click "$copy" $bar_y
first_more=$(catalogue_name "$more" 1)
[ "$first_more" = "0caf"$'\xe9'".bmp" ] || fail "the glyph not named in UTF-8 is not the first"
clipboard_holds "$more$first_more"

leave
cmp -s "$work/settings-before" "$work/app/Pixmoor.Ini" || fail "the settings file was written at exit"
[ "$(ls "$work/app")" = "$(printf 'Pixmoor\nPixmoor.Ini')" ] || fail "unexpected files: $(ls "$work/app")"
echo "e2e: all steps passed; pictures in $out"
