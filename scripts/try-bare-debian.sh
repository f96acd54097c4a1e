#!/bin/sh
# Tries the README's two commands as a new user would: as root in a bare
# Debian (mmdebstrap --variant=minbase SUITE: bookworm, the default, or
# trixie), on a fresh clone of this repository's HEAD, and prints how long
# each took.
#   try-bare-debian.sh [SUITE [COMMAND...]]
# Other commands, given after the suite, are tried instead of the two.
# The bare root is made once under build/bare/SUITE and kept; each try works
# on a copy of it. Not part of the tests: it downloads and installs
# everything, which takes a while.
set -eu
cd "$(dirname "$0")/.."
suite=${1:-bookworm}
if [ "$#" -gt 1 ]; then
  shift
else
  set -- "bash scripts/run.sh" "bash scripts/test.sh"
fi
bare=$PWD/build/bare/$suite/root
try=$PWD/build/bare/$suite/try
sh scripts/guest-root.sh make "$bare" "$suite"
sh scripts/guest-root.sh remove "$try"
cp -a "$bare" "$try"
git clone -q . "$try/root/lumiqa"
for command in "$@"; do
  start=$(date +%s)
  status=0
  sh scripts/guest-root.sh run "$try" sh -c "cd /root/lumiqa && $command" || status=$?
  echo "bare $suite: '$command' ended with status $status after $(($(date +%s) - start)) s"
  [ "$status" -eq 0 ] || exit "$status"
done
