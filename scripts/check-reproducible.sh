#!/bin/sh
# Builds Lumiqa.exe a second time and compares the bytes with
# build/windows/Lumiqa.exe. The second build differs from the first in all
# that must not reach the executable: another directory (no build path in the
# bytes), compiler, linker and resource flags in the environment (the preset
# pins its own), and no image tool (the icon is a source file, only split by
# the build), besides another time, locale, time zone and umask.
set -eu
cd "$(dirname "$0")/.."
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
  cmake --preset windows -DLUMIQA_TESTS=OFF >/dev/null
  cmake --build --preset windows --target Lumiqa >/dev/null
)

first=$(sha256sum build/windows/Lumiqa.exe | cut -d' ' -f1)
second=$(sha256sum "$copy/build/windows/Lumiqa.exe" | cut -d' ' -f1)
echo "SHA-256 of Lumiqa.exe, build 1 ($PWD): $first"
echo "SHA-256 of Lumiqa.exe, build 2 ($copy, flags in the environment, no image tools): $second"
[ "$first" = "$second" ] || { echo "FAIL: the two builds differ"; exit 1; }
echo "reproducible: both builds are byte for byte the same"
