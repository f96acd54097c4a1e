#!/bin/sh
# Splits res/lumiqa.ico into the resources the executable carries: each image
# as an icon resource of its own (icon-1.bin to icon-8.bin) and one group
# directory (icon-group.bin) that both icon groups list, so that the picture
# is stored once. Only byte copying: no image tool takes part in the build.
# Usage: split-icon.sh ICON OUTPUT-DIRECTORY
set -eu
ico=$1 out=$2
# An icon file is a 6-byte header, a 16-byte entry for each image and the
# images. A group directory is the same header, each entry's first 12 bytes
# and, in place of the image's file offset, the 2-byte number of its resource.
word() { od --endian=little -An -tu"$2" -j "$1" -N"$2" "$ico" | tr -d ' '; }
count=$(word 4 2)
[ "$count" -ge 1 ] && [ "$count" -le 255 ] || { echo "$ico: not an icon file" >&2; exit 1; }
head -c 6 "$ico" > "$out/icon-group.bin"
image=1
while [ "$image" -le "$count" ]; do
  entry=$((6 + 16 * (image - 1)))
  tail -c +$((entry + 1)) "$ico" | head -c 12 >> "$out/icon-group.bin"
  printf "\\$(printf %03o "$image")\\000" >> "$out/icon-group.bin"
  tail -c +$(($(word $((entry + 12)) 4) + 1)) "$ico" | head -c "$(word $((entry + 8)) 4)" > "$out/icon-$image.bin"
  image=$((image + 1))
done
