#!/bin/sh
# Installs what is missing, builds everything and runs every test: the
# portable core natively and under the sanitizers, the Windows program under
# Wine in a prefix of the build's own (under Xvfb; in an emulated machine
# where this CPU cannot run 32-bit code), the audit of the
# shipped executable, the release package and a second build of both to prove
# them reproducible, the decoder's fuzzer and the static analysers.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh

for preset in native sanitize; do
  cmake --preset $preset
  cmake --build --preset $preset
  ctest --preset $preset
done

cmake --preset windows
cmake --build --preset windows
if sh scripts/can-run-i386.sh; then
  xvfb-run -a ctest --preset windows
else
  echo "This CPU cannot run 32-bit x86 code. The Windows tests run twice: on the"
  echo "x86-64 build of the same sources under 64-bit Wine here (the resource"
  echo "tests and the audit read the shipped 32-bit build/windows/Lumiqa.exe),"
  echo "and on the shipped 32-bit build under 32-bit Wine in an emulated machine."
  cmake --preset windows-x64
  cmake --build --preset windows-x64
  xvfb-run -a ctest --preset windows-x64
  sh scripts/test-emulated.sh
fi
echo "Lumiqa.exe: $(wc -c < build/windows/Lumiqa.exe) bytes"
sh scripts/check-reproducible.sh
sh tests/package/check.sh dist build/windows/Lumiqa.exe

cmake --preset fuzz
cmake --build --preset fuzz
# The run goes to a log, so that its status is the fuzzer's own: a crash, or a
# key text that differs from the reference, fails the run. A failing input is
# kept under build/fuzz/artifacts for replaying.
rm -rf build/fuzz/corpus build/fuzz/artifacts && mkdir -p build/fuzz/corpus build/fuzz/artifacts
status=0
build/fuzz/tests/decoder_fuzz -max_total_time=30 -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/ \
  build/fuzz/corpus tests/fuzz/corpus >build/fuzz/fuzz.log 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 40 build/fuzz/fuzz.log
  echo "FAIL: the decoder's fuzzer found a fault (exit code $status); input in build/fuzz/artifacts"
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' build/fuzz/fuzz.log

sh scripts/analyse.sh
