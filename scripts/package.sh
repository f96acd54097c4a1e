#!/bin/sh
# Makes the release package a Windows user downloads: builds Lumiqa.exe and
# writes dist/Lumiqa-VERSION.zip, holding Lumiqa.exe, readme.txt (Japanese,
# UTF-8 with a byte-order mark and CRLF line ends, which Notepad reads on
# every Windows) and LICENSE.txt, beside dist/Lumiqa.exe and dist/SHA256SUMS
# for both. The zip is byte-reproducible: its files carry the release date,
# fixed permissions and no owner, in a fixed order, with times in UTC.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target Lumiqa >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
# The files carry the release's date, from the readme's history, so that the
# zip depends on the sources alone.
released=$(sed -n "s/^  \([0-9-]\{10\}\)  $(echo "$version" | sed 's/\./\\./g')  .*/\1/p" docs/readme.txt)
[ -n "$released" ] || { echo "docs/readme.txt has no history entry for $version" >&2; exit 1; }
epoch=$(date -u -d "$released" +%s)
zip=Lumiqa-$version.zip

stage=$PWD/build/package dist=$PWD/dist
rm -rf --one-file-system "$stage" && mkdir -p "$stage" "$dist"
cp build/windows/Lumiqa.exe "$stage/"
# Windows texts: CRLF line ends; the readme gets a byte-order mark and the version.
{ printf '\357\273\277'; sed "s/@VERSION@/$version/g; s/\$/\r/" docs/readme.txt; } > "$stage/readme.txt"
sed 's/$/\r/' LICENSE > "$stage/LICENSE.txt"
chmod 644 "$stage"/*
touch -d "@$epoch" "$stage"/*
rm -f "$dist/$zip"
(cd "$stage" && TZ=UTC zip -q -X -9 "$dist/$zip" Lumiqa.exe readme.txt LICENSE.txt)

cp build/windows/Lumiqa.exe "$dist/"
(cd "$dist" && sha256sum "$zip" Lumiqa.exe > SHA256SUMS)
cat "$dist/SHA256SUMS"
