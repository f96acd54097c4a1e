#!/bin/sh
# One run of Lumiqa.exe reads DigitalProductId once: the run is traced on
# Wine's reg channel, which logs every RegQueryValueExW call with the value's
# name, and the program is closed as its close box closes it.
# Usage: registry_reads.sh Lumiqa.exe headless.exe TRACE-FILE
# WINEPREFIX and LUMIQA_WINE come from the test's environment.
set -eu
exe=$1 headless=$2 trace=$3
status=0
WINEDEBUG=+reg "$LUMIQA_WINE" "$exe" 2>"$trace" &
program=$!
WINEDEBUG=-all "$LUMIQA_WINE" "$headless" close || { echo "FAIL: the program's dialog never came up"; status=1; }
wait "$program" || { echo "FAIL: Lumiqa.exe ended with status $?"; status=1; }
# Every process the run starts is traced, Wine's own services too; none of them reads this value.
reads=$(grep -c 'trace:reg:RegQueryValueExW ([^,]*,L"DigitalProductId",' "$trace" || true)
[ "$reads" -eq 1 ] || { echo "FAIL: one run queried DigitalProductId $reads times, not once (trace: $trace)"; status=1; }
[ "$status" -ne 0 ] || echo "ok: one run of Lumiqa.exe queried DigitalProductId once"
exit "$status"
