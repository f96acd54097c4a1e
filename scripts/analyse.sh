#!/bin/sh
# Static analysis of the program's own code: clang-tidy with the checks in
# .clang-tidy (core/ as built natively, win/ as built for Windows, against
# the mingw-w64 headers), cppcheck, and clang-format against .clang-format.
# Any finding fails. Needs the native and windows presets configured
# (compile_commands.json).
set -eu
cd "$(dirname "$0")/.."
log=build/clang-tidy.log

# clang-tidy counts on stderr the warnings it left out in system headers; that
# count is noise, so stderr goes through a file and the status stays its own.
tidy() {
  status=0
  clang-tidy --quiet "$@" 2>"$log" || status=$?
  grep -v 'warnings\{0,1\} generated\.$' "$log" >&2 || true
  return "$status"
}

tidy -p build/native core/*.cpp

# clang targets mingw-w64 with the same headers GCC uses, which it is told.
mingw_includes=$(i686-w64-mingw32-g++-posix -xc++ -E -v - </dev/null 2>&1 |
  sed -n '/<...> search starts here/,/End of search list/p' | sed -n 's|^ \(/.*\)|--extra-arg=-isystem\1|p')
[ -n "$mingw_includes" ] || { echo "FAIL: no mingw-w64 include directories found"; exit 1; }
# shellcheck disable=SC2086 # one argument per include directory
tidy -p build/windows --extra-arg=--target=i686-w64-mingw32 $mingw_includes win/*.cpp

common="--quiet --error-exitcode=1 --enable=warning,style,performance,portability --std=c++17 --inline-suppr -I ."
# shellcheck disable=SC2086
cppcheck $common core/
# cppcheck models the Win32 API with its own windows library rather than
# parsing the system headers.
# shellcheck disable=SC2086
cppcheck $common --library=windows --platform=win32W -D_WIN32 -DUNICODE -D_UNICODE -I build/windows/res win/

# All C++ of the project, tests and tools included, as .clang-format writes it.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "analysis: clang-tidy, cppcheck and clang-format found nothing"
