#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under the prefix /usr, as the
# package does, and checks what a desktop reads there: the exact tree, the
# menu entry and the AppStream data as their validators see them, and icons
# of the right sizes that are whole-number enlargements, pixel for pixel,
# and the licence and changelog in Debian's forms. Then packs the same build
# with CPack and checks that the package holds that tree and the fields apt
# needs, and that lintian finds nothing to warn of. Any failure ends the test
# at once.
set -euo pipefail

cmake=$1 cpack=$2 build=$3 source=$4 id=$5
# dpkg-shlibdeps runs file.
for tool in desktop-file-validate appstreamcli identify compare convert dpkg-deb dpkg-shlibdeps file \
            dpkg-parsechangelog lintian; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
. "$(dirname "$0")/../support/common.sh"
# A setting of the build, as its cache holds it.
setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(setting CMAKE_PROJECT_VERSION)
project_url=$(setting PIXMOOR_PROJECT_URL)
screenshot_url=$(setting PIXMOOR_SCREENSHOT_URL)

# --- the tree
root=$work/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install"; }
usr=$root/usr
expected=(bin/pixmoor "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
          share/doc/pixmoor/copyright share/doc/pixmoor/changelog.gz share/man/man1/pixmoor.1.gz)
sizes=(16 32 48 64 128 256)
for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x$s/apps/$id.png"); done
shopt -s nullglob
samples=("$source"/samples/*.[bB][mM][pP])
for f in "${samples[@]}"; do expected+=("share/pixmoor/samples/${f##*/}"); done
printf '%s\n' "${expected[@]}" | LC_ALL=C sort >"$work/expected"
(cd "$usr" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
diff "$work/expected" "$work/installed" || fail "installed files differ from the list above (< expected, > installed)"
[ -x "$usr/bin/pixmoor" ] || fail "bin/pixmoor is not executable"
[ -d "$usr/share/pixmoor/samples" ] || fail "no samples folder"
for f in "${samples[@]}"; do
    cmp -s "$f" "$usr/share/pixmoor/samples/${f##*/}" || fail "sample ${f##*/} differs from its source"
done

# --- the menu entry and the AppStream data
desktop=$usr/share/applications/$id.desktop
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || { cat "$work/desktop.log"; fail "desktop-file-validate"; }
for line in "Name=Pixmoor" "Exec=pixmoor %f" "Icon=$id" "Terminal=false" "Path=/usr/share/pixmoor/samples"; do
    grep -qx "$line" "$desktop" || fail "the menu entry has no line $line"
done
# Offered under "Open With" for bitmaps; the tree above holds no
# mimeapps.list, so installing makes it no one's default.
mimetypes=$(sed -n 's/^MimeType=//p' "$desktop")
for type in image/bmp image/x-bmp image/x-MS-bmp; do
    grep -q "\(^\|;\)$type;" <<<"$mimetypes" || fail "the menu entry does not declare $type: '$mimetypes'"
done
[ "$(grep -c '^Comment=' "$desktop")" = 1 ] || fail "the menu entry needs one Comment line"
grep -q '^Categories=.*Graphics;.*Viewer;' "$desktop" || fail "the menu entry's categories"
metainfo=$usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/metainfo.log" 2>&1 || { cat "$work/metainfo.log"; fail "appstreamcli validate"; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "launchable is not the menu entry"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the AppStream data names no MIT licence"
# An address that is not set is no element at all; one that is, XML text.
xml() { sed 's/&/\&amp;/g; s/</\&lt;/g' <<<"$1"; }
if [ -z "$project_url" ]; then
    grep -q '<url' "$metainfo" && fail "the AppStream data has a <url> though no home page is set"
else
    grep -qF "<url type=\"homepage\">$(xml "$project_url")</url>" "$metainfo" || fail "the AppStream data lacks $project_url"
fi
if [ -z "$screenshot_url" ]; then
    grep -q '<screenshots>' "$metainfo" && fail "the AppStream data has <screenshots> though no picture is set"
else
    grep -qF "<image>$(xml "$screenshot_url")</image>" "$metainfo" || fail "the AppStream data lacks $screenshot_url"
fi

# --- the manual page, where man finds it: compressed as Debian's policy asks
# (no name or time in the gzip header), naming this version
manpage=$usr/share/man/man1/pixmoor.1.gz
gzip -t "$manpage" || fail "the manual page is no gzip file"
# Header bytes 3 to 7: no flags (so no name) and no time.
[ "$(head -c 8 "$manpage" | tail -c 5 | od -An -tx1 | tr -d ' \n')" = 0000000000 ] ||
    fail "the manual page's gzip header carries a name or a time"
zcat "$manpage" | grep -q "^\.TH PIXMOOR 1 .*\"Pixmoor $version\"" || fail "the manual page does not name Pixmoor $version"
MANPATH=$usr/share/man man -w pixmoor >"$work/man.log" 2>&1 && [ "$(cat "$work/man.log")" = "$manpage" ] ||
    fail "man does not find the manual page: $(cat "$work/man.log")"

# --- the licence and the changelog
copyright=$usr/share/doc/pixmoor/copyright
for line in 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
            'Upstream-Name: Pixmoor' 'Files: *' "Copyright: $(sed -n 's/^Copyright (c) //p' "$source/LICENSE")" \
            'License: Expat'; do
    grep -qxF "$line" "$copyright" || fail "the copyright file has no line $line"
done
# The field's text, unindented, is LICENSE's terms word for word.
sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' >"$work/terms"
sed '1,/^Copyright (c) /d' "$source/LICENSE" | sed '1{/^$/d}' >"$work/license-terms"
diff "$work/license-terms" "$work/terms" || fail "the copyright file's terms differ from LICENSE (< LICENSE, > copyright)"
zcat "$usr/share/doc/pixmoor/changelog.gz" | dpkg-parsechangelog -l- >"$work/changelog" ||
    fail "the changelog does not parse"
entry() { sed -n "s/^$1: //p" "$work/changelog"; }
[ "$(entry Source)" = pixmoor ] && [ "$(entry Version)" = "$version" ] ||
    fail "the changelog's newest entry is not pixmoor $version: $(entry Source) $(entry Version)"
released=$(date -u -d "$(entry Date)" +%F)
grep -q "<release version=\"$version\" date=\"$released\"" "$metainfo" ||
    fail "the AppStream data has no release $version of $released, the changelog's date"

# --- the icons: sizes, a transparent ground, and crisp enlargements
icon() { echo "$usr/share/icons/hicolor/${1}x$1/apps/$id.png"; }
for s in "${sizes[@]}"; do
    [ "$(identify -format '%w %h' "$(icon "$s")")" = "$s $s" ] || fail "the $s pixel icon is not $s x $s"
    [ "$(convert "$(icon "$s")" -format "%[fx:p{0,$((s - 1))}.a]" info:)" = 0 ] ||
        fail "the $s pixel icon's ground is not transparent"
    [ "$(convert "$(icon "$s")" -format "%[fx:p{$((s / 2)),$((s / 2))}.a]" info:)" = 1 ] ||
        fail "the $s pixel icon's middle is not opaque"
done
# b is a enlarged by the factor, every pixel repeated as a square.
enlarges() {
    convert "$(icon "$1")" -sample "$3%" "$work/enlarged.png"
    same "$work/enlarged.png" "$(icon "$2")"
}
enlarges 16 32 200 || fail "the 32 pixel icon is not the 16 pixel one scaled by 2"
enlarges 16 48 300 || fail "the 48 pixel icon is not the 16 pixel one scaled by 3"
enlarges 64 128 200 || fail "the 128 pixel icon is not the 64 pixel one scaled by 2"
enlarges 64 256 400 || fail "the 256 pixel icon is not the 64 pixel one scaled by 4"
convert "$(icon 64)" -sample 50% -sample 200% "$work/squares.png"
same "$work/squares.png" "$(icon 64)" || fail "the 64 pixel icon is not made of 2 x 2 squares"

# --- the package, packed from this build
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/package/pixmoor_*.deb)
[ ${#debs[@]} = 1 ] || fail "cpack made ${#debs[@]} packages named pixmoor_*.deb"
deb=${debs[0]}
dpkg-deb --contents "$deb" >"$work/contents"
awk '$1 ~ /^-/ { sub(/^\.\/usr\//, "", $6); print $6 }' "$work/contents" | LC_ALL=C sort >"$work/packed"
diff "$work/expected" "$work/packed" || fail "the package's files differ from the tree (< expected, > packed)"
awk '{ print $2 }' "$work/contents" | grep -qv '^root/root$' && fail "the package holds files not owned by root"
for field in Package Version Architecture Maintainer Description Depends; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the package has no $field"
done
[ "$(dpkg-deb -f "$deb" Homepage)" = "$project_url" ] || fail "the package's Homepage is not '$project_url'"
depends=$(dpkg-deb -f "$deb" Depends)
# Computed by dpkg-shlibdeps: the Qt 6 libraries with their versions.
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
# Recommended, not required: Qt's Wayland platform.
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = qt6-wayland ] || fail "the package's Recommends is '$recommends', not 'qt6-wayland'"
# Debian's own checks, errors and warnings alike, and no tag on the manual
# page of any level.
lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian"; }
grep -Ei '(manual-page|manpage)' "$work/lintian.log" && fail "lintian has a word on the manual page"
echo "installed and packed: ${#expected[@]} files; Depends: $depends"
