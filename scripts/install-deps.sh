#!/bin/sh
# Installs the Debian packages that building, testing and running Lumiqa
# need, as root on Debian 12 or 13, by names both releases have. Does
# nothing when they are all there.
set -eu

packages="make cmake g++ googletest git
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  wine wine32:i386 wine64 xvfb xauth fonts-wine fonts-ipafont-gothic
  imagemagick icoutils locales zip unzip
  clang libclang-rt-dev clang-tidy clang-format cppcheck python3-pefile python3-capstone
  qemu-system-x86 e2fsprogs mmdebstrap bubblewrap"

missing=""
for package in $packages; do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
    missing="$missing $package"
done
if [ -n "$missing" ]; then
  echo "installing:$missing"
  # 32-bit Wine comes from the i386 half of the archive.
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

# The pictures and the headless run show Lumiqa as a Japanese user sees it,
# with Wine's own texts in Japanese too.
if ! locale -a | grep -qx 'ja_JP\.utf8'; then
  sed -i 's/^# *\(ja_JP\.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
  locale-gen
fi
