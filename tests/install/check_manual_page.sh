#!/usr/bin/env bash
# The manual page ($1, as the build configured it) read by groff with every
# warning on, and by man as lintian reads it: neither may say a word. Every
# option that the program ($2) lists under --help is told of in it.
set -euo pipefail

page=$1 exe=$2
for tool in groff man; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
. "$(dirname "$0")/../support/common.sh"

groff -man -ww -z "$page" 2>"$work/groff.log" || fail "groff failed: $(cat "$work/groff.log")"
[ ! -s "$work/groff.log" ] || fail "groff warns: $(cat "$work/groff.log")"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/man.log" ||
    fail "man failed: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "man warns: $(cat "$work/man.log")"

MANWIDTH=80 man -l "$page" 2>/dev/null | sed 's/.\x08//g' >"$work/page.txt"
"$exe" --help >"$work/help.txt"
options=$(grep -oE '(^| )--?[a-z][a-z-]*' "$work/help.txt" | tr -d ' ' | sort -u)
[ -n "$options" ] || fail "--help lists no option"
for option in $options; do
    grep -qF -- "$option" "$work/page.txt" || fail "the manual page does not tell of $option"
done
grep -q 'Pixmoor.Ini' "$work/page.txt" && grep -q 'XDG_CONFIG_HOME/pixmoor/Pixmoor.Ini' "$work/page.txt" ||
    fail "the manual page does not tell where the settings file lives"
echo "manual page: clean; options $(echo $options)"
