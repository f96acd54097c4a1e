#!/bin/sh
# Reads the shipped executable's headers and import table with the mingw
# binutils and fails on anything a security reviewer would flag.
# Usage: audit.sh Lumiqa.exe
set -eu
exe=$1
objdump=i686-w64-mingw32-objdump
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

headers=$($objdump -p "$exe")
field() { printf '%s\n' "$headers" | awk -v name="$1" '$1 == name { print $2; exit }'; }

$objdump -f "$exe" | grep -q 'file format pei-i386' && pass "32-bit x86" || fail "not pei-i386"
[ "$(field Magic)" = 010b ] && pass "PE32" || fail "Magic is $(field Magic), not 010b (PE32)"
[ "$(field Subsystem)" = 00000002 ] && pass "GUI subsystem" || fail "subsystem $(field Subsystem)"
[ "$(field MajorSubsystemVersion).$(field MinorSubsystemVersion)" = 5.1 ] && pass "subsystem version 5.1" ||
  fail "subsystem version $(field MajorSubsystemVersion).$(field MinorSubsystemVersion)"
# A zero time stamp, which objdump shows as the start of 1970.
printf '%s\n' "$headers" | grep -q '^Time/Date.*Jan  1 00:00:00 1970' && pass "no time stamp" ||
  fail "the header carries a time stamp"

dll=$((0x$(field DllCharacteristics)))
[ $((dll & 0x40)) -ne 0 ] && pass "ASLR (dynamic base)" || fail "no DYNAMIC_BASE"
[ $((dll & 0x100)) -ne 0 ] && pass "DEP (NX compatible)" || fail "no NX_COMPAT"
[ $((dll & 0x8000)) -ne 0 ] && pass "terminal-server aware" || fail "no TERMINAL_SERVER_AWARE"
# NO_SEH promises that the image registers no structured exception handler;
# on x86 registering one means writing the handler chain's head, fs:[0].
[ $((dll & 0x400)) -ne 0 ] && pass "NO_SEH" || fail "no NO_SEH"
code=$($objdump -d "$exe")
seh=$(printf '%s\n' "$code" | grep -E ',%fs:0x0$' || true)
[ -z "$seh" ] && pass "no write to fs:[0] in the code" || fail "writes to fs:[0]: $seh"
characteristics=$(($(field Characteristics)))
relocs=$($objdump -h "$exe" | awk '$2 == ".reloc" { print $3 }')
[ $((characteristics & 1)) -eq 0 ] && [ -n "$relocs" ] && [ $((0x${relocs:-0})) -gt 0 ] &&
  pass "relocations kept" || fail "relocations stripped"

# objdump -h prints each section's flags on the line after its name.
wx=$($objdump -h "$exe" | awk '/^ *[0-9]+ / { name = $2; next } /CODE/ && !/READONLY/ { print name }')
[ -z "$wx" ] && pass "no section both writable and executable" || fail "writable code in: $wx"

imports=$(printf '%s\n' "$headers" | awk -F'\t' '
  /^\tDLL Name: / { sub(/^\tDLL Name: /, ""); dll = toupper($0); next }
  dll != "" && /^\t[0-9a-f]+\t/ { n = split($3, parts, " "); print dll, parts[n] }
  /^$/ && dll != "" && seen { dll = "" } { seen = (dll != "") }')
[ -n "$imports" ] || fail "no imports read"
# Every function the executable may import, by DLL, each one exported by the
# DLLs of Windows XP SP3. A call that only a later Windows has (one of
# msvcrt's _s functions, say) shows as an addition; a call gone missing (such
# as InitCommonControls, without which XP does not load the version 6
# controls the manifest asks for) as a removal. A DLL's list goes on over the
# indented lines that follow it.
allowed=$(awk '{ first = 1 } /^[^ ]/ { dll = $1; first = 2 } { for (i = first; i <= NF; ++i) print dll, $i }' <<'LIST'
ADVAPI32.DLL RegCloseKey RegOpenKeyExW RegQueryValueExW
COMCTL32.DLL InitCommonControls
KERNEL32.DLL DeleteCriticalSection EnterCriticalSection FreeLibrary GetLastError GetModuleHandleA
  GetProcAddress GetStartupInfoW InitializeCriticalSection LeaveCriticalSection LoadLibraryA
  SetUnhandledExceptionFilter Sleep TlsGetValue VirtualProtect VirtualQuery
MSVCRT.DLL __p__commode __p__fmode __p__wcmdln __set_app_type __setusermatherr __wgetmainargs
  __winitenv _amsg_exit _cexit _initterm _iob _onexit abort calloc exit fprintf free fwrite malloc
  memcpy memmove realloc signal strlen strncmp vfprintf wcslen
USER32.DLL DialogBoxParamW EndDialog GetDesktopWindow GetParent GetSystemMenu GetWindowRect
  InsertMenuW IsIconic LoadImageW LoadStringW SendMessageW SetDlgItemTextW SetWindowPos
LIST
)
# "DLL function" lines as DLL!function, on one line.
names() { printf '%s\n' "$1" | awk 'NF { printf "%s%s!%s", sep, $1, $2; sep = " " }'; }
added=$(printf '%s\n' "$imports" | grep -vxF -e "$allowed" || true)
missing=$(printf '%s\n' "$allowed" | grep -vxF -e "$imports" || true)
[ -z "$added$missing" ] && pass "imports exactly the $(printf '%s\n' "$allowed" | wc -l) functions listed, all in Windows XP SP3" ||
  fail "imports differ from the list; added: $(names "$added"); missing: $(names "$missing")"

size=$(wc -c < "$exe")
[ "$size" -le 45056 ] && pass "size $size bytes, within 44 KiB" || fail "size $size bytes, over 44 KiB (45056)"
echo "$failures failed"
[ "$failures" -eq 0 ]
