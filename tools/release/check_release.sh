#!/bin/sh
# Checks the release folder that `bash build.sh release` made: it holds
# exactly the four downloads and SHA256SUMS, every sum matches, and each
# archive opens and holds one top folder named after the version with the
# files a player or builder looks for first.
#
#   sh tools/release/check_release.sh FOLDER VERSION ARCH
set -eu
dir=$1 version=$2 arch=$3
deb=vorlanx_${version}_${arch}.deb
web=vorlanx-$version-web
win=vorlanx-$version-win64
src=vorlanx-$version
failed=0
fail() { echo "release check: $*" >&2; failed=1; }

expected=$(printf '%s\n' "$deb" "$web.zip" "$win.zip" "$src.tar.gz" SHA256SUMS | LC_ALL=C sort)
found=$(ls -A "$dir" | LC_ALL=C sort)
[ "$found" = "$expected" ] || fail "the folder holds
$found
instead of
$expected"

(cd "$dir" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not match"
listed=$(awk '{print $2}' "$dir/SHA256SUMS" | sed 's/^\*//' | LC_ALL=C sort)
[ "$listed" = "$(printf '%s\n' "$deb" "$web.zip" "$win.zip" "$src.tar.gz" | LC_ALL=C sort)" ] ||
  fail "SHA256SUMS lists $listed"

# Every entry of the archive $2 (its names, one a line, in $1) lies in the
# top folder $3, and each of the remaining arguments is among them.
holds() {
  names=$1 archive=$2 top=$3
  shift 3
  outside=$(printf '%s\n' "$names" | grep -v "^$top/" || true)
  [ -z "$outside" ] || fail "$archive has entries outside $top/: $outside"
  for entry in "$@"; do
    printf '%s\n' "$names" | grep -qxF "$top/$entry" || fail "$archive lacks $top/$entry"
  done
}

for zip in "$web" "$win"; do
  unzip -tq "$dir/$zip.zip" >/dev/null || fail "$zip.zip does not open"
done
holds "$(unzip -Z1 "$dir/$web.zip")" "$web.zip" "$web" index.html LICENSE vorlanx-sw.js
holds "$(unzip -Z1 "$dir/$win.zip")" "$win.zip" "$win" vorlanx.exe README.txt LICENSE.txt \
  starter-settings.qsv DejaVuSans-Bold.ttf demo.vxr
unzip -Z1 "$dir/$web.zip" | grep -q "^$web/vorlanx\.[0-9a-f]*\.wasm$" || fail "$web.zip lacks the wasm"

names=$(tar tzf "$dir/$src.tar.gz") || fail "$src.tar.gz does not open"
holds "$names" "$src.tar.gz" "$src" build.sh CMakeLists.txt LICENSE README.md debian/changelog
tar xzOf "$dir/$src.tar.gz" "$src/debian/changelog" | head -1 | grep -qF "vorlanx ($version)" ||
  fail "$src.tar.gz holds the changelog of another version"

for field in Package:vorlanx "Version:$version" "Architecture:$arch"; do
  [ "$(dpkg-deb -f "$dir/$deb" "${field%%:*}")" = "${field#*:}" ] || fail "$deb: not $field"
done
contents=$(dpkg-deb -c "$dir/$deb") || fail "$deb does not open"
printf '%s\n' "$contents" | grep -q ' \./usr/games/vorlanx$' || fail "$deb lacks /usr/games/vorlanx"

[ "$failed" -eq 0 ] || exit 1
echo "release check: $dir holds the four downloads and SHA256SUMS, all sound"
