#!/bin/sh
# Debian roots for the project's own use, made, entered and deleted without
# harm to the machine they are on.
#   guest-root.sh make DIR [SUITE] a bare Debian in DIR (debootstrap
#                                  --variant=minbase SUITE: bookworm or
#                                  trixie, by default this machine's own),
#                                  from the Debian mirror of this machine,
#                                  itself Debian 12 or 13; a root of that
#                                  suite already made there is kept
#   guest-root.sh run DIR CMD...   CMD as root inside DIR (chroot), with a
#                                  clean environment
#   guest-root.sh remove DIR       deletes DIR
# debootstrap and the command run in a mount namespace of their own whose
# mounts propagate nowhere, where /proc, /sys, a small /dev and /tmp are
# mounted for the command: the mounts end with it however it ends, killed
# included, and the machine never sees them. It works from inside such a
# root too (a Debian 13 root making a Debian 12 one). Its /dev holds only
# the few device nodes a program needs, each bound in alone, so nothing in
# the root can reach the machine's other devices. Deleting refuses while
# anything is mounted below DIR and never crosses into another file system.
set -eu

# Replaces this script with "$@" in a new mount namespace made private. In a
# chroot "/" is no mount point and the mount the chroot lives on cannot be
# named, so it cannot be made private; but a mount made below a shared mount
# is shared itself, so if none of the chroot's own mounts is shared (as in a
# root entered with "run"), neither is the one below them.
private_namespace() {
  exec unshare --mount --propagation unchanged sh -c '
    if ! mount --make-rprivate / 2>/dev/null; then
      grep -q . /proc/self/mountinfo && ! grep -q " shared:" /proc/self/mountinfo || {
        echo "refusing to mount: this chroot may pass its mounts on to the machine" >&2
        exit 1
      }
    fi
    exec "$@"' sh "$@"
}

remove() {
  dir=$(realpath -m "$1")
  if awk -v dir="$dir" '$5 == dir || index($5, dir "/") == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
    echo "refusing to delete $dir: something is mounted below it" >&2
    exit 1
  fi
  rm -rf --one-file-system "$dir"
}

case "${1:-}" in
  make)
    # One mirror holds every Debian release: the one this machine's own
    # release comes from.
    host=$(. /etc/os-release && echo "$VERSION_CODENAME")
    suite=${3:-$host}
    # Marked only once debootstrap has finished, so that a root left half
    # made is made again.
    [ "$(cat "$2/.lumiqa-root" 2>/dev/null)" = "$suite" ] && exit 0
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' | awk -v host="$host" '$2 == host { print $1; exit }')
    [ -n "$mirror" ] || { echo "this machine's apt sources name no mirror for $host" >&2; exit 1; }
    remove "$2"
    private_namespace sh -c 'debootstrap --variant=minbase "$1" "$2" "$3" && echo "$1" > "$2/.lumiqa-root"' \
      sh "$suite" "$2" "$mirror"
    ;;
  run)
    root=$(realpath "$2")
    shift 2
    private_namespace sh -c '
      set -eu
      root=$1
      shift
      mount -t proc proc "$root/proc"
      mount -t sysfs sysfs "$root/sys"
      mount -t tmpfs -o mode=755,nosuid dev "$root/dev"
      for node in null zero full random urandom tty; do
        : > "$root/dev/$node"
        mount --bind "/dev/$node" "$root/dev/$node"
      done
      mkdir "$root/dev/pts" "$root/dev/shm"
      mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
      ln -s pts/ptmx "$root/dev/ptmx"
      mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
      mount -t tmpfs -o mode=1777 tmp "$root/tmp"
      exec chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
    ' sh "$root" "$@"
    ;;
  remove)
    remove "$2"
    ;;
  *)
    echo "usage: guest-root.sh make DIR [SUITE] | run DIR COMMAND... | remove DIR" >&2
    exit 2
    ;;
esac
