#!/usr/bin/env bash
# The real program exports glyphs where no window system can be reached, as
# from a build script over ssh: files with an alpha channel at 1x and 2x;
# a bitmap that does not load among them (too short) is named on standard
# error with the decoder's message and gives status 1, the rest written;
# run again, nothing is replaced: status 2.
set -euo pipefail

exe=$1 samples=$2
. "$(dirname "$0")/../support/common.sh"

mkdir "$work/glyphs"
cp "$samples"/*.bmp "$samples"/*.BMP "$work/glyphs/"
printf 'BMbroken' >"$work/glyphs/broken.bmp"
count=$(ls "$work/glyphs" | wc -l)

run() {
    without_display timeout 60 "$exe" "$@" >"$work/out" 2>"$work/err"
}
status=0
run --export "$work/png" --scale 1 --scale 2 "$work/glyphs" || status=$?
[ "$status" = 1 ] || fail "status $status, not 1; standard error: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" = 1 ] && grep -q "broken.bmp: Stream read error" "$work/err" ||
    fail "the broken bitmap is not the one line on standard error: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "standard output is not empty: $(cat "$work/out")"
png=$work/png/document-open
[ -f "$png.png" ] && [ -f "$png@2x.png" ] && [ -f "$png-disabled@2x.png" ] ||
    fail "missing files: $(ls "$work/png" | head -20)"
size=$(identify -format '%w %h' "$png.png")
[ "$(identify -format '%w %h %[channels]' "$png@2x.png")" = "$((${size% *} * 2)) $((${size#* } * 2)) srgba" ] ||
    fail "document-open@2x.png is not twice document-open.png with alpha: $(identify "$png@2x.png" "$png.png")"
files=$(ls "$work/png" | wc -l)

status=0
run --export "$work/png" "$work/glyphs" || status=$?
[ "$status" = 2 ] && grep -q "nothing written" "$work/err" || fail "again: status $status; $(cat "$work/err")"
[ "$(ls "$work/png" | wc -l)" = "$files" ] || fail "a refused export changed the folder"
echo "export with no display: $((count - 1)) glyphs, $files files"
