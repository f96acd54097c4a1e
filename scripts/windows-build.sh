# Sourced by the scripts that show Lumiqa under Wine. Builds Lumiqa.exe and
# the headless helper, for 32-bit Wine or, on a CPU that cannot run 32-bit
# x86 code, the x86-64 build of the same sources for 64-bit Wine; sets
# `build` to the build directory and exports what scripts/wine-prefix.sh and
# Wine need.
preset=windows LUMIQA_WINE=/usr/lib/wine/wine WINEARCH=win32
if ! sh scripts/can-run-i386.sh; then
  echo "This CPU cannot run 32-bit x86 code: running the x86-64 build of the same sources." >&2
  preset=windows-x64 LUMIQA_WINE=/usr/lib/wine/wine64 WINEARCH=win64
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target Lumiqa headless
build=build/$preset
export LUMIQA_WINE WINEARCH WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
