#!/bin/sh
# Builds Lumiqa.exe and its release package twice and compares the bytes.
# The first build is this tree's own (build/windows, dist). The second
# differs from it in all that must not reach the bytes: another directory (no
# build path), compiler, linker and resource flags in the environment (the
# preset pins its own), no image tool (the icon is a source file, only split
# by the build), and another locale, time zone and umask.
set -eu
cd "$(dirname "$0")/.."
sh scripts/package.sh >/dev/null

elsewhere="$PWD/build/reproduce"
copy="$elsewhere/lumiqa-elsewhere"
rm -rf --one-file-system "$copy" && mkdir -p "$copy" "$elsewhere/bin"
# The working tree as it is: tracked files and new ones not ignored.
git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - | tar -xf - -C "$copy"
# Image tools that fail if the build calls them, ahead of the real ones.
for tool in convert magick icotool; do
  printf '#!/bin/sh\necho "%s called: the build must not draw the icon" >&2\nexit 1\n' "$tool" > "$elsewhere/bin/$tool"
  chmod +x "$elsewhere/bin/$tool"
done
(
  cd "$copy"
  export PATH="$elsewhere/bin:$PATH" LC_ALL=C.UTF-8 TZ=Asia/Tokyo
  export CFLAGS="-g -O2" CXXFLAGS="-g -O2 -fstack-protector-strong" LDFLAGS="-Wl,--insert-timestamp" RCFLAGS="-DLUMIQA_NOT_PINNED"
  umask 077
  sh scripts/package.sh >/dev/null
)

echo "Build 1: $PWD"
(cd dist && sha256sum -- *.zip Lumiqa.exe)
echo "Build 2: $copy (flags in the environment, no image tools)"
(cd "$copy/dist" && sha256sum -- *.zip Lumiqa.exe)
for file in $(cd dist && ls -- *.zip Lumiqa.exe); do
  cmp -s "dist/$file" "$copy/dist/$file" || { echo "FAIL: $file differs between the two builds"; exit 1; }
done
echo "reproducible: both builds give the same executable and the same package, byte for byte"
