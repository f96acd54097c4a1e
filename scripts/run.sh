#!/bin/sh
# Installs what is missing, builds Lumiqa.exe and runs it under Wine, in a
# prefix of its own under build/ (scripts/wine-prefix.sh). With a display the
# window opens for you. Without one the program runs under Xvfb in a Wine
# virtual desktop, in a Japanese locale; the key box's text is printed, a
# screenshot is written to build/screenshot.png, and the program is closed,
# its exit code printed.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
. scripts/windows-build.sh

if [ -n "${DISPLAY:-}" ]; then
  export WINEPREFIX="$PWD/build/wine-run-$WINEARCH"
  [ -f "$WINEPREFIX/.lumiqa-prefix" ] || sh scripts/wine-prefix.sh "$WINEPREFIX"
  exec "$LUMIQA_WINE" "$build/Lumiqa.exe"
fi

export WINEPREFIX="$PWD/build/wine-headless-$WINEARCH" LC_ALL=ja_JP.UTF-8
[ -f "$WINEPREFIX/.lumiqa-prefix" ] || sh scripts/wine-prefix.sh "$WINEPREFIX" 480x120
xvfb-run -a -s "-screen 0 480x120x24" sh -c '
  set -eu
  build=$1
  "$LUMIQA_WINE" "$build/Lumiqa.exe" & program=$!
  "$LUMIQA_WINE" "$build/headless.exe" key "Z:$PWD/$build/key.txt"
  "$LUMIQA_WINE" "$build/headless.exe" active
  sleep 1
  import -window root -define png:exclude-chunks=date,time -strip build/screenshot.png
  "$LUMIQA_WINE" "$build/headless.exe" close
  status=0; wait $program || status=$?
  echo "key box: $(cat "$build/key.txt")"
  echo "screenshot: $PWD/build/screenshot.png"
  echo "exit code: $status"
  wineserver -k 2>/dev/null || true
  exit $status
' sh "$build"
