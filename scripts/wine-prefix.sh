#!/bin/sh
# Makes a Wine prefix from scratch in which Lumiqa is drawn as on Windows:
#   wine-prefix.sh PREFIX [WIDTHxHEIGHT]
# WINEARCH and LUMIQA_WINE (the loader, /usr/lib/wine/wine or wine64) come
# from the environment. With a size, every window opens inside one virtual
# desktop of that size, in which Wine draws the frames and captions itself
# and places windows exactly where they are asked.
#
# Debian 12's Wine 8.0 looks for its own fonts (Tahoma, Marlett for the
# caption buttons, the bitmap fonts) in a directory that does not exist, so
# the prefix is told where they are. The dialogs' Japanese faces are mapped to
# their IPA counterparts (both are proportional, so IPAPGothic), and bold
# captions, drawn in Tahoma Bold, are linked to it for the Japanese glyphs
# Tahoma lacks. The caret does not blink, so that a picture does not depend
# on the moment it is taken.
set -eu
prefix=$1
case "$prefix" in */build/*) ;; *) echo "refusing to make a prefix outside a build directory: $prefix" >&2; exit 1 ;; esac
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf --one-file-system "$prefix"
"$LUMIQA_WINE" wineboot -i

# A REG_MULTI_SZ value as a .reg file writes it: UTF-16 in hex, each string
# and the list ended by a NUL.
multi_sz() { printf '%s\0' "$@" "" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 | tr -s ' \n' ',,' | sed 's/^,//; s/,$//'; }
{
  printf 'Windows Registry Editor Version 5.00\n\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts]\n"Path"="Z:\\\\usr\\\\share\\\\wine\\\\fonts"\n\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\n'
  printf '"MS UI Gothic"="IPAPGothic"\n"ＭＳ Ｐゴシック"="IPAPGothic"\n\n'
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\n'
  printf '"Tahoma Bold"=hex(7):%s\n\n' "$(multi_sz ipagp.ttf,IPAPGothic)"
  printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"CursorBlinkRate"="-1"\n\n'
  if [ -n "${2:-}" ]; then
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\n"Desktop"="Default"\n\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\n"Default"="%s"\n\n' "$2"
  fi
} | { printf '\377\376'; iconv -f UTF-8 -t UTF-16LE; } > "$prefix/drive_c/lumiqa.reg"
# UTF-16 with its byte-order mark: regedit would read any other file in the
# ANSI code page of the locale, which may not hold the Japanese face name.
"$LUMIQA_WINE" regedit /S 'C:\lumiqa.reg'
wineserver -w
rm "$prefix/drive_c/lumiqa.reg"
# The server has saved the registry on ending: check that the settings took.
grep -q '^"Tahoma Bold"=str(7):"ipagp.ttf,IPAPGothic' "$prefix/system.reg" &&
  grep -q '^"Path"="Z:\\\\usr' "$prefix/user.reg" ||
  { echo "$prefix: the font settings did not take" >&2; exit 1; }
# Made to the end: scripts that keep a prefix between runs look for this.
: > "$prefix/.lumiqa-prefix"
