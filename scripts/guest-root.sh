#!/bin/sh
# Debian roots for the project's own use, made, entered and deleted without
# harm to the machine they are on.
#   guest-root.sh make DIR [SUITE [ARG...]]
#                                  a bare Debian in DIR (mmdebstrap
#                                  --variant=minbase SUITE: bookworm or
#                                  trixie; empty or absent, this machine's
#                                  own); ARGs are mmdebstrap's options, in
#                                  the --name=value form (--include=,
#                                  --architectures=, hooks), and mirrors: by
#                                  default the Debian mirror of this
#                                  machine, itself Debian 12 or 13. A root
#                                  already made there by the same call is
#                                  kept.
#   guest-root.sh run DIR CMD...   CMD as root inside DIR (bwrap), with a
#                                  clean environment
#   guest-root.sh remove DIR       deletes DIR
# mmdebstrap and bwrap both mount in a namespace that ends with them, killed
# included, and bwrap gives the command only the few device nodes a program
# needs, so nothing in the root can reach the machine's disks. Deleting
# refuses while anything is mounted below DIR and never crosses into another
# file system.
set -eu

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
    dir=$2
    host=$(. /etc/os-release && echo "$VERSION_CODENAME")
    suite=${3:-$host}
    shift $(($# < 3 ? 2 : 3))
    mirrors=0
    for arg do
      case $arg in -*) ;; *) mirrors=1 ;; esac
    done
    if [ "$mirrors" -eq 0 ]; then
      # One mirror holds every Debian release: the one this machine's own
      # release comes from.
      mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' | awk -v host="$host" '$2 == host { print $1; exit }')
      [ -n "$mirror" ] || { echo "this machine's apt sources name no mirror for $host" >&2; exit 1; }
      set -- "$@" "$mirror"
    fi
    # Marked only once mmdebstrap has finished, so that a root left half
    # made is made again.
    call=$(printf '%s\n' "$suite" "$@")
    [ "$(cat "$dir/.lumiqa-root" 2>/dev/null)" = "$call" ] && exit 0
    remove "$dir"
    mkdir -p "$dir"
    # Run as root, mmdebstrap's own mount namespace keeps the machine's
    # propagation: where "/" is shared, as systemd makes it, its mounts of
    # /proc and /sys would reach the machine and outlive a killed run.
    # unshare's namespace is private. Options may follow the suite, as
    # mmdebstrap reads them anywhere.
    unshare --mount mmdebstrap --variant=minbase --mode=unshare "$suite" "$dir" "$@"
    printf '%s\n' "$call" > "$dir/.lumiqa-root"
    ;;
  run)
    root=$(realpath "$2")
    shift 2
    exec bwrap --bind "$root" / --dev /dev --proc /proc --perms 1777 --tmpfs /tmp \
      --unshare-pid --die-with-parent --chdir / --clearenv --setenv HOME /root \
      --setenv TERM "${TERM:-dumb}" --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      "$@"
    ;;
  remove)
    remove "$2"
    ;;
  *)
    echo "usage: guest-root.sh make DIR [SUITE [ARG...]] | run DIR COMMAND... | remove DIR" >&2
    exit 2
    ;;
esac
