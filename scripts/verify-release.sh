#!/bin/sh
# Rebuilds a published release from its own sources and checks its bytes:
#   verify-release.sh [--mirror URL]... VERSION
# The README names, for each release, the commit it was built from, the
# Debian release and toolchain packages that built it, and the SHA-256 of
# its zip and its exe. The commit's sources are built, with its own
# scripts/package.sh, inside a bare root of that Debian release made by
# scripts/guest-root.sh with exactly those package versions (once, under
# build/verify-release, and reused while the README names the same ones);
# both hashes are printed beside the published ones. Exits 0 only when both
# match. The packages come from this machine's Debian mirror, or from the
# mirrors given, such as an archive of past Debian packages once the
# toolchain has moved on. Runs as root on any Debian 12 or 13 machine, and
# installs what it needs there.
set -eu
cd "$(dirname "$0")/.."
mirrors=""
while [ "${1:-}" = --mirror ]; do
  mirrors="$mirrors ${2:?usage: verify-release.sh [--mirror URL]... VERSION}"
  shift 2
done
version=${1:?usage: verify-release.sh [--mirror URL]... VERSION}

# The README's section for the release, from its heading to the next one.
section=$(awk -v heading="### Release $version" '$0 == heading { on = 1; next } on && /^#/ { exit } on' README.md)
[ -n "$section" ] || { echo "README.md publishes no release $version" >&2; exit 1; }
commit=$(printf '%s\n' "$section" | sed -n 's/^Built from commit `\([0-9a-f]\{40\}\)`.*/\1/p')
suite=$(printf '%s\n' "$section" | sed -n 's/^Built from commit .* on Debian [0-9]* (\([a-z]*\)).*/\1/p')
# Versions as Debian writes them, so that nothing else reaches the commands below.
packages=$(printf '%s\n' "$section" | grep -E '^[a-z0-9.+-]+=[A-Za-z0-9.+~:-]+$' || true)
published=$(printf '%s\n' "$section" | grep -E '^[0-9a-f]{64}  [^ ]+$' || true)
[ -n "$commit" ] && [ -n "$suite" ] && [ -n "$packages" ] && [ "$(printf '%s\n' "$published" | wc -l)" -eq 2 ] ||
  { echo "README.md: the section of release $version lacks its commit, Debian release, packages or two hashes" >&2; exit 1; }

# On this machine: the tools that make and enter the root and take the
# sources out of git.
if ! command -v mmdebstrap >/dev/null || ! command -v bwrap >/dev/null || ! command -v git >/dev/null; then
  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends mmdebstrap bubblewrap git
fi
git cat-file -e "$commit^{commit}" 2>/dev/null || { echo "this clone lacks commit $commit" >&2; exit 1; }

# The toolchain at the versions named; the rest of what building the release
# needs (CMake and make of that Debian, GoogleTest because configuring reads
# the tests) at that release's own versions. Before any of them is
# installed, each pinned version is looked up in the package lists the root
# was made from, so that a missing one is named in our words, not apt's.
root=$PWD/build/verify-release/$suite
log=$root.log
check='for pin in $(echo "$MMDEBSTRAP_INCLUDE" | tr , " "); do
  case $pin in *=*) ;; *) continue ;; esac
  APT_CONFIG=$MMDEBSTRAP_APT_CONFIG apt-cache show "${pin%%=*}" 2>/dev/null | grep -qx "Version: ${pin#*=}" ||
    { echo "verify-release.sh: ${pin%%=*} ${pin#*=} is on no mirror used; name one that holds it with --mirror URL"; exit 1; }
done'
echo "making a bare Debian ($suite) root with the release's toolchain under $root (log: $log)"
mkdir -p "$(dirname "$root")"
# shellcheck disable=SC2086 # one argument per mirror
if ! sh scripts/guest-root.sh make "$root" "$suite" --include="cmake,make,googletest,$(echo $packages | tr ' ' ,)" \
  --essential-hook="$check" $mirrors > "$log" 2>&1; then
  grep '^verify-release.sh: ' "$log" >&2 || { tail -n 20 "$log"; echo "FAIL: the root could not be made; see $log" >&2; }
  exit 1
fi

# The release's sources, taken from its commit, not from this working tree.
source=$root/root/lumiqa-$version
sh scripts/guest-root.sh remove "$source"
mkdir -p "$source"
git archive "$commit" | tar -xf - -C "$source"
# Its install step would add Wine and the test tools to the root; nothing of
# them reaches the release's bytes, and the root holds the toolchain already.
: > "$source/scripts/install-deps.sh"
sh scripts/guest-root.sh run "$root" sh -c "cd /root/lumiqa-$version && sh scripts/package.sh >/dev/null"

echo "published ($version, commit $commit):"
printf '%s\n' "$published"
echo "rebuilt on Debian ($suite) with $(echo $packages):"
cat "$source/dist/SHA256SUMS"
if [ "$(printf '%s\n' "$published" | sort)" = "$(sort "$source/dist/SHA256SUMS")" ]; then
  echo "verified: release $version is built from its sources, byte for byte"
else
  echo "FAIL: the rebuilt release $version differs from the published one"
  exit 1
fi
