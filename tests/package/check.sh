#!/bin/sh
# Checks the release package as a user receives it: the zip holds exactly
# Lumiqa.exe, readme.txt and LICENSE.txt; its exe is the one built; the
# checksums hold; the texts are what Notepad reads on every Windows (UTF-8,
# the readme with a byte-order mark, CRLF line ends, lines that fit).
# Usage: check.sh DIST-DIRECTORY BUILT-EXE
set -eu
dist=$1 exe=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

version=$(sed -n 's/^project(Lumiqa VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
zip=$dist/Lumiqa-$version.zip
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"

names=$(unzip -Z1 "$zip" | tr '\n' ' ')
[ "$names" = "Lumiqa.exe readme.txt LICENSE.txt " ] && pass "the zip holds Lumiqa.exe, readme.txt, LICENSE.txt" ||
  fail "the zip holds: $names"
cmp -s "$unpacked/Lumiqa.exe" "$exe" && pass "its Lumiqa.exe is $exe" || fail "its Lumiqa.exe differs from $exe"
(cd "$dist" && sha256sum -c SHA256SUMS) && pass "sha256sum -c SHA256SUMS" || fail "SHA256SUMS does not hold"
[ "$(awk '{ print $2 }' "$dist/SHA256SUMS" | tr '\n' ' ')" = "Lumiqa-$version.zip Lumiqa.exe " ] &&
  pass "SHA256SUMS lists the zip and the exe" || fail "SHA256SUMS lists: $(awk '{ print $2 }' "$dist/SHA256SUMS")"

cr=$(printf '\r')
for text in readme.txt LICENSE.txt; do
  file=$unpacked/$text
  [ "$(grep -c "$cr\$" "$file")" -eq "$(wc -l < "$file")" ] && [ "$(tail -c 2 "$file")" = "$cr" ] &&
    pass "$text: CRLF line ends" || fail "$text: a line does not end with CRLF"
  iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 && pass "$text: UTF-8" || fail "$text: not UTF-8"
  width=$(tr -d "$cr" < "$file" | LC_ALL=C.UTF-8 wc -L)
  [ "$width" -le 78 ] && pass "$text: lines of at most 78 columns" || fail "$text: a line of $width columns"
done
[ "$(head -c 3 "$unpacked/readme.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] &&
  pass "readme.txt: byte-order mark" || fail "readme.txt: no UTF-8 byte-order mark"
grep -q "Lumiqa バージョン $version$cr\$" "$unpacked/readme.txt" && pass "readme.txt: version $version" ||
  fail "readme.txt does not name version $version"
echo "$failures failed"
[ "$failures" -eq 0 ]
