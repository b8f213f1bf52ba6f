#!/usr/bin/env bash
# Starts the program where no window system can be reached, as over ssh
# without a forwarded display: it must say so in one line on standard error,
# naming the displays it looked for, and end with status 1, where Qt alone
# would print its attempts and abort (status 134), leaving a core file.
set -euo pipefail

exe=$1
. "$(dirname "$0")/../support/common.sh"

mkdir "$work/here"
cd "$work/here"
# An abort would leave its core file here.
ulimit -c unlimited 2>/dev/null || true
status=0
without_display timeout 30 "$exe" >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "status $status, not 1; standard error: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "standard output is not empty: $(cat "$work/out")"
lines=$(wc -l <"$work/err")
[ "$lines" = 1 ] || fail "$lines lines on standard error, not 1: $(cat "$work/err")"
grep -q 'DISPLAY is not set' "$work/err" && grep -q 'WAYLAND_DISPLAY is not set' "$work/err" &&
    grep -q 'needs X11 or Wayland' "$work/err" || fail "the line does not tell what was tried and what is needed: $(cat "$work/err")"
[ -z "$(ls -A "$work/here")" ] || fail "left behind: $(ls -A "$work/here")"

# A display named with a line break in it is shown escaped: still one line.
status=0
without_display DISPLAY=$'nowhere:99\nPixmoor: a made-up line' timeout 30 "$exe" >"$work/out" \
    2>"$work/err-escaped" || status=$?
[ "$status" = 1 ] || fail "status $status with a display that cannot be reached, not 1: $(cat "$work/err-escaped")"
lines=$(wc -l <"$work/err-escaped")
[ "$lines" = 1 ] || fail "$lines lines on standard error with a display named over two lines, not 1: $(cat "$work/err-escaped")"
grep -qF 'nowhere:99\nPixmoor' "$work/err-escaped" || fail "the display is not shown escaped: $(cat "$work/err-escaped")"
echo "no display: $(cat "$work/err")"
