#!/bin/sh
# Draws the README's pictures of Lumiqa as a Japanese user sees it, into docs/
# or the directory given: the main dialog showing a sample key, its system
# menu open, and the about box over it. Each comes from a fresh start of the
# program in a Japanese locale, cropped to its windows at the screen's own
# pixels. Run again on the same machine, it gives the same bytes.
set -eu
cd "$(dirname "$0")/.."
mkdir -p "${1:-docs}"
out=$(realpath "${1:-docs}")
sh scripts/install-deps.sh
. scripts/windows-build.sh

export WINEPREFIX="$PWD/build/wine-pictures-$WINEARCH" LC_ALL=ja_JP.UTF-8
sh scripts/wine-prefix.sh "$WINEPREFIX" 640x480
# A published worked example: these key bytes, at offset 52 of the value, are
# the key FFFFF-GGGGG-HHHHH-JJJJJ-KKKKK.
"$LUMIQA_WINE" reg add 'HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion' /v DigitalProductId /t REG_BINARY \
  /d "$(printf '%0104d' 0)6ffa9545fc75b552bbefb117dacd00" /f >/dev/null
wineserver -w

xvfb-run -a -s "-screen 0 640x480x24" sh -c '
  set -eu
  build=$1 out=$2
  headless() { "$LUMIQA_WINE" "$build/headless.exe" "$@"; }
  for picture in key menu about; do
    "$LUMIQA_WINE" "$build/Lumiqa.exe" & program=$!
    headless key "Z:$PWD/$build/key.txt"
    [ "$(cat "$build/key.txt")" = FFFFF-GGGGG-HHHHH-JJJJJ-KKKKK ] || { echo "the key box shows $(cat "$build/key.txt")" >&2; exit 1; }
    headless active
    [ "$picture" = key ] || headless "$picture"
    sleep 1
    headless bounds "Z:$PWD/$build/bounds.txt"
    import -window root -crop "$(cat "$build/bounds.txt")" +repage -define png:exclude-chunks=date,time -strip \
      "$out/lumiqa-$picture.png"
    echo "$out/lumiqa-$picture.png"
    wineserver -k
    wait "$program" || true
  done
' sh "$build" "$out"
