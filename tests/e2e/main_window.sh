#!/usr/bin/env bash
# Drives the real program on an X display (run under x_server.sh): shows the
# main window over a folder of real glyphs, pages forward and back, selects a
# cell, copies its path, switches the disabled look, opens and closes the
# about box (a child window of the main window), picks another folder in the
# folder chooser and leaves by the exit button. With `wayland` as fourth
# argument the program runs natively on weston (in the same X display) and
# is also maximised by its title bar's button and back, then shown full
# screen by weston's kiosk shell. Every wait is bounded; a failure ends the
# test at once.
set -euo pipefail

exe=$1 testdata=$2 out=$3 platform=${4:-x11}
mkdir -p "$out"
. "$(dirname "$0")/../support/common.sh"

# The program and its settings in one folder, the glyphs in another that is
# also the working folder. 100 glyphs make two pages.
mkdir "$work/app" "$work/glyphs"
cp "$exe" "$work/app/Pixmoor"
copy_test_glyphs "$testdata" 100 "$work/glyphs"
glyphs="$work/glyphs/"
# A second glyph folder inside the first, for the folder chooser.
mkdir "$work/glyphs/more"
find "$testdata/glyphs/devcpp/Source/Images/newlook" -maxdepth 1 -type f -iname '*.bmp' | LC_ALL=C sort | sed -n 1,5p |
    while IFS= read -r f; do cp "$f" "$work/glyphs/more/"; done
# Its first glyph has a name that is not UTF-8: the copied path must be its
# exact bytes.
cp "$work/glyphs/more/about.bmp" "$work/glyphs/more/0caf"$'\xe9'".bmp"
write_settings "$work/app/Pixmoor.Ini" 2 "$glyphs"
cp "$work/app/Pixmoor.Ini" "$work/settings-before"

if [ "$platform" = wayland ]; then
    start_weston "$out/weston.log"
    # What the program asks of weston, from its first window on: which
    # window it makes the parent of which.
    weston-debug -o "$out/protocol.log" proto >/dev/null 2>&1 &
    protocol_pid=$!
fi

cd "$work/glyphs"
start_program "$work/app/Pixmoor" "$out/program.log"

main_window "Pixmoor!   [$glyphs]" "$out/program.log"

# Points are in the client area; the pointer is parked outside it before
# each picture so that no hover frame shows.
click() { click_in "$wid" "$1" "$2"; }
shot() { settled_picture "$wid" "$1"; }

next=$(button_x 88) previous=$(button_x 48) copy=$(button_x 280) bulb=$(button_x 392)

# The name on disk of glyph $2 of folder $1 in the catalogue's order: names
# lower-cased in A-Z alone, compared as bytes.
catalogue_name() {
    (cd "$1" && for f in *; do
        [ -f "$f" ] || continue
        printf '%s\t%s\n' "$(printf '%s' "$f" | LC_ALL=C tr A-Z a-z)" "$f"
    done | LC_ALL=C sort -s -t $'\t' -k1,1 | sed -n "$2p" | cut -f2)
}
# The clipboard's plain text, as another program pastes it.
paste() {
    if [ "$platform" = wayland ]; then
        timeout 10 wl-paste --no-newline --type text/plain
    else
        xclip -o -selection clipboard -t text/plain
    fi
}
# Waits for the clipboard to hold exactly the bytes $1.
clipboard_is() {
    printf '%s' "$1" >"$work/clip-expected"
    wait_for 100 eval "paste >'$work/clip' 2>/dev/null && cmp -s '$work/clip' '$work/clip-expected'" ||
        fail "clipboard holds '$(paste 2>/dev/null)', expected '$1'"
}
# ... which must name a file.
clipboard_holds() {
    clipboard_is "$1"
    [ -f "$1" ] || fail "the copied path does not open a file"
}

# The first picture once the window shows steadily: on Wayland it is drawn
# again when the compositor makes it the active window.
shot "$out/page1.png"

click "$next" $bar_y
picture_differs "$wid" "$out/page2.png" "$out/page1.png" || fail "next did not change the page"
click "$previous" $bar_y
picture_same "$wid" "$out/page1-again.png" "$out/page1.png" || fail "previous did not bring back page 1"

# The stored image count is in force: the selector's neighbour "1" shows
# the page otherwise, and going back to "2" shows it as it started.
focus_window "$wid"
xdotool key Up
picture_differs "$wid" "$out/one-image.png" "$out/page1.png" || fail "the image count did not change what the cells show"
xdotool key Down
picture_same "$wid" "$out/two-images.png" "$out/page1.png" ||
    fail "the stored image count was not the one shown at start"

# Cell 5 stands in column 4 of row 0: panel at (8, 8), cells 35 apart at (8, 7).
click $((8 + 4 * 35 + 8 + 17)) $((8 + 7 + 17))
click "$copy" $bar_y
clipboard_holds "$glyphs$(catalogue_name "$glyphs" 5)"

shot "$out/selected.png"
click "$bulb" $bar_y
picture_differs "$wid" "$out/disabled.png" "$out/selected.png" || fail "the disabled look did not change the cells"
click "$bulb" $bar_y
picture_same "$wid" "$out/enabled.png" "$out/selected.png" || fail "the second toggle did not bring the look back"

# The about box: opened by its button, a child window of the main window,
# closed by Enter.
click "$(button_x 469)" $bar_y
wait_for 50 window_shown '^About$' || fail "the about box did not show"
about=$(window_handle '^About$')
if [ "$platform" = wayland ]; then
    # Its toplevel's parent is the main window's toplevel.
    kill "$protocol_pid"
    about_toplevel=$(grep -o 'xdg_toplevel@[0-9]*\.set_title("About")' "$out/protocol.log" | tail -n 1 | cut -d . -f 1 || true)
    [ -n "$about_toplevel" ] || fail "no toplevel titled About in $out/protocol.log"
    parent=$(grep -o "$about_toplevel\.set_parent([^)]*)" "$out/protocol.log" | tail -n 1 | sed 's/.*(\(.*\))/\1/' || true)
    [ -n "$parent" ] && grep -qF "$parent.set_title(\"Pixmoor!   [$glyphs]\")" "$out/protocol.log" ||
        fail "the about box's parent is '$parent', not the main window ($out/protocol.log)"
else
    owner=$(xprop -id "$about" WM_TRANSIENT_FOR)
    [ "$owner" = "WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$wid")" ] ||
        fail "the about box is not the main window's child: $owner"
fi
settled_picture "$about" "$out/about.png"
focus_window "$about"
xdotool key Return
wait_for 50 window_gone '^About$' || fail "Enter did not close the about box"

# The folder chooser: the folder button opens it on the shown folder; a
# double-click on the subfolder's line (the last one, one line below the
# path's lines) goes there, and OK shows it and writes the settings.
click "$(button_x 352)" $bar_y
wait_for 50 window_shown '^Select Directory$' || fail "the folder chooser did not show"
chooser=$(window_handle '^Select Directory$')
depth=$(printf '%s' "${glyphs%/}" | tr -cd / | wc -c)   # lines above the subfolder's
line_y=$((19 + 2 + depth * 16 + 1 * 16 + 8))
click_in "$chooser" 300 "$line_y" --repeat 2 --delay 80
settled_picture "$chooser" "$out/chooser.png"
click_in "$chooser" 500 34
wait_for 50 window_gone '^Select Directory$' || fail "OK did not close the chooser"
more="${glyphs}more/"
caption_is "Pixmoor!   [$more]"
grep -qxF "CurrentDir=$more" "$work/app/Pixmoor.Ini" || fail "the settings file does not hold the new folder"
cp "$work/app/Pixmoor.Ini" "$work/settings-before"
shot "$out/more.png"
click $((8 + 8 + 17)) $((8 + 7 + 17))
click "$copy" $bar_y
first_more=$(catalogue_name "$more" 1)
[ "$first_more" = "0caf"$'\xe9'".bmp" ] || fail "the glyph not named in UTF-8 is not the first"
if [ "$platform" = wayland ]; then
    # Qt's Wayland clipboard hands plain text on through a QString: the byte
    # that is not UTF-8 arrives as U+FFFD, and the pasted path opens no file.
    clipboard_is "${more}0caf"$'\xef\xbf\xbd'".bmp"
else
    clipboard_holds "$more$first_more"
fi

# --- Wayland: the states a compositor imposes on the fixed-size window

box_is() { [ "$(window_box "$wid")" = "$1" ]; }
whole_output="0 0 $weston_width $weston_height"
# Picture $1 shows the controls as picture $2 does, at its top left, and the
# face (the colour at (2, 2) of $2) everywhere else but the bottom rows,
# where the parked pointer is.
controls_and_face() {
    local size w h band face
    size=$(identify -format '%w %h' "$1")
    read -r w h <<<"$size"
    convert "$1" -crop 553x284+0+0 +repage "$work/controls.png"
    same "$2" "$work/controls.png" || fail "the controls did not stay where they were ($1)"
    face=$(convert "$2" -format '%[pixel:p{2,2}]' info:)
    for band in $((w - 553))x$((h - 24))+553+0 ${w}x$((h - 284 - 24))+0+284; do
        [ "$(convert "$1" -crop "$band" +repage -format '%k %[pixel:p{0,0}]' info:)" = "1 $face" ] ||
            fail "the face does not fill $band of $1"
    done
}
# The title bar's maximise button, drawn by Qt: its middle 40 pixels left of
# the frame's right edge and 15 below its top. A click on it is what a user
# does; weston answers with the maximised state and the size it gives.
maximise_button() {
    local left top right bottom
    read -r left top right bottom < <(window_box "$wid") || fail "no main window"
    xdotool mousemove --window "$weston_xid" $((right - 40)) $((top + 15)) click 1
}
program_state() { gone && echo "the program ended" || echo "the program runs"; }

popup_shown() { weston-debug scene-graph 2>/dev/null | grep -q 'role xdg_popup'; }
if [ "$platform" = wayland ]; then
    # A resting pointer shows the cell's name in a tooltip: on Wayland a
    # popup of the main window, which the compositor places by it.
    point_at "$wid" $((8 + 8 + 17)) $((8 + 7 + 17))
    wait_for 50 popup_shown || fail "no tooltip over a cell"
    park
    wait_for 50 eval '! popup_shown' || fail "the tooltip stayed"

    normal_box=$(window_box "$wid")
    shot "$out/normal.png"
    maximise_button
    wait_for 50 box_is "$whole_output" || fail "maximised, the window is '$(window_box "$wid")' ($(program_state))"
    shot "$out/maximised.png"
    controls_and_face "$out/maximised.png" "$out/normal.png"
    maximise_button
    wait_for 50 box_is "$normal_box" || fail "back from maximised, the window is '$(window_box "$wid")', not '$normal_box'"
    picture_same "$wid" "$out/normal-again.png" "$out/normal.png" || fail "the window did not come back as it was"
fi

leave
cmp -s "$work/settings-before" "$work/app/Pixmoor.Ini" || fail "the settings file was written at exit"
[ "$(ls "$work/app")" = "$(printf 'Pixmoor\nPixmoor.Ini')" ] || fail "unexpected files: $(ls "$work/app")"

if [ "$platform" = wayland ]; then
    # weston's kiosk shell makes every top-level window full screen as it is
    # made, at the output's size: the program starts in that state.
    stop_weston
    start_weston "$out/weston-kiosk.log" kiosk-shell.so
    start_program "$work/app/Pixmoor" "$out/program-kiosk.log"
    main_window "Pixmoor!   [$more]" "$out/program-kiosk.log"
    frame=(0 0 0 0)
    wait_for 50 box_is "$whole_output" || fail "full screen, the window is '$(window_box "$wid")' ($(program_state))"
    shot "$out/full-screen.png"
    controls_and_face "$out/full-screen.png" "$out/more.png"
    leave
    cmp -s "$work/settings-before" "$work/app/Pixmoor.Ini" || fail "the settings file was written at exit"
fi
echo "e2e ($platform): all steps passed; pictures in $out"
