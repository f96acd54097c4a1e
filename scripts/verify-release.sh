#!/bin/sh
# Rebuilds a published release from its own sources and checks its bytes:
#   verify-release.sh VERSION
# The README names, for each release, the commit it was built from, the
# Debian release and toolchain packages that built it, and the SHA-256 of
# its zip and its exe. The commit's sources are built, with its own
# scripts/package.sh, inside a bare root of that Debian release made by
# scripts/guest-root.sh (once, under build/verify-release, and reused) with
# exactly those package versions; both hashes are printed beside the
# published ones. Exits 0 only when both match. Runs as root on any Debian 12
# or 13 machine, and installs what it needs there.
set -eu
cd "$(dirname "$0")/.."
version=${1:?usage: verify-release.sh VERSION}

# The README's section for the release, from its heading to the next one.
section=$(awk -v heading="### Release $version" '$0 == heading { on = 1; next } on && /^#/ { exit } on' README.md)
[ -n "$section" ] || { echo "README.md publishes no release $version" >&2; exit 1; }
commit=$(printf '%s\n' "$section" | sed -n 's/^Built from commit `\([0-9a-f]\{40\}\)`.*/\1/p')
suite=$(printf '%s\n' "$section" | sed -n 's/^Built from commit .* on Debian [0-9]* (\([a-z]*\)).*/\1/p')
packages=$(printf '%s\n' "$section" | grep -E '^[a-z0-9.+-]+=[^ ]+$' || true)
published=$(printf '%s\n' "$section" | grep -E '^[0-9a-f]{64}  [^ ]+$' || true)
[ -n "$commit" ] && [ -n "$suite" ] && [ -n "$packages" ] && [ "$(printf '%s\n' "$published" | wc -l)" -eq 2 ] ||
  { echo "README.md: the section of release $version lacks its commit, Debian release, packages or two hashes" >&2; exit 1; }

# On this machine: the tools that make the root and take the sources out of git.
for tool in debootstrap git; do
  command -v "$tool" >/dev/null || missing="${missing:-} $tool"
done
if [ -n "${missing:-}" ]; then
  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi
git cat-file -e "$commit^{commit}" 2>/dev/null || { echo "this clone lacks commit $commit" >&2; exit 1; }

root=$PWD/build/verify-release/$suite
sh scripts/guest-root.sh make "$root" "$suite"
# The toolchain at the versions named; the rest of what building the release
# needs (CMake and make of that Debian, GoogleTest because configuring reads
# the tests) at that release's own versions. Installed only when missing.
# shellcheck disable=SC2086 # one argument per package
sh scripts/guest-root.sh run "$root" sh -c '
  set -eu
  for package in "$@"; do
    [ "$(dpkg-query -W -f="\${Version}" "${package%%=*}" 2>/dev/null)" = "${package#*=}" ] || missing=1
  done
  if [ -n "${missing:-}" ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends cmake make googletest "$@"
  fi' sh $packages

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
