#!/usr/bin/env bash
# The folder commands of the real program where no window system can be
# reached: --duplicates and --check over a folder of third-party glyphs,
# one of them written again in 8 bits by another program and one copied
# under a Latin-1 name, print exactly their lines with the names' bytes,
# end with their statuses, and need no display.
set -euo pipefail

exe=$1 testdata=$2
. "$(dirname "$0")/../support/common.sh"

src="$testdata/glyphs/devcpp/Source/Images/newlook"
[ -f "$src/compresx.bmp" ] || fail "no test data at $src"
glyphs="$work/glyphs"
mkdir -p "$glyphs"
cp "$src/compresx.bmp" "$src/about.bmp" "$glyphs/"
cp "$src/compresx.bmp" "$glyphs/$(printf 'caf\xe9.bmp')"
convert "$src/compresx.bmp" -type TrueColor BMP3:"$glyphs/Compresx-24.bmp"
same "$src/compresx.bmp" "$glyphs/Compresx-24.bmp" || fail "the 24-bit copy does not hold the same pixels"
file "$src/compresx.bmp" | grep -q ' x 8,' && file "$glyphs/Compresx-24.bmp" | grep -q ' x 24,' ||
    fail "the copy is not 24 bits, or the original not 8: $(file "$src/compresx.bmp" "$glyphs/Compresx-24.bmp")"
printf 'this is not a bitmap file' >"$glyphs/broken.bmp"

# Status, standard output and standard error of the program, with no
# display of any kind to be found.
run() {
    status=0
    without_display timeout 30 "$exe" "$@" >"$work/out" 2>"$work/err" || status=$?
}

run --duplicates "$glyphs"
printf 'caf\xe9.bmp\nCompresx-24.bmp\ncompresx.bmp\n' >"$work/expected"
[ "$status" = 0 ] || fail "--duplicates: status $status; $(cat "$work/err")"
cmp -s "$work/out" "$work/expected" || fail "--duplicates printed: $(od -c "$work/out" | head)"
[ ! -s "$work/err" ] || fail "--duplicates wrote on standard error: $(cat "$work/err")"

run --check --images auto "$glyphs/"
{
    printf 'broken.bmp: does not load: Bitmap image is not valid\n'
    printf 'caf\xe9.bmp: its name is not valid UTF-8: other programs may show it garbled, and some file systems refuse it\n'
} >"$work/expected"
[ "$status" = 1 ] || fail "--check: status $status, not 1; $(cat "$work/err")"
cmp -s "$work/out" "$work/expected" || fail "--check printed: $(od -c "$work/out" | head -20)"

rm "$glyphs/broken.bmp" "$glyphs/$(printf 'caf\xe9.bmp')"
run --check "$glyphs"
[ "$status" = 0 ] && [ ! -s "$work/out" ] || fail "--check of a clean folder: status $status; $(cat "$work/out")"

run --check "$work/gone"
[ "$status" = 2 ] && [ ! -s "$work/out" ] || fail "--check of no folder: status $status"
[ "$(cat "$work/err")" = "Pixmoor: cannot read the folder $work/gone: No such file or directory" ] ||
    fail "--check of no folder said: $(cat "$work/err")"
run --duplicates --near x "$glyphs"
[ "$status" = 2 ] && grep -q -- '--near takes a number' "$work/err" || fail "a bad --near: status $status"
echo "folder commands: duplicates, check, statuses and names as bytes, with no display"
