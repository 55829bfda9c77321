#!/usr/bin/env bash
# Runs a plain clone on a fresh minimal Debian root, as on a new machine that
# has only bash, git and apt: what the project's scripts do not install is
# missing there. The root is made once with debootstrap and kept as it came;
# every check works in a new copy of it, with the clone and (unless
# --no-shared) a copy of the shared folder without write bits beside it, as
# CI has them. Needs root, debootstrap and Debian's mirror.
# Usage: scripts/check-fresh-root.sh [--test|--run|--cmd COMMAND] [--no-shared] RELEASE [REPO [BRANCH]]
#   RELEASE      bookworm or trixie (any release debootstrap knows)
#   REPO BRANCH  what to clone: this repository and its checked-out branch
#                unless given; only what is committed is checked
#   (default)    CI's run: CI=true bash .ci/run
#   --test       ./test.sh, as a developer runs it
#   --run        ./run.sh with no display, which must build and then say so
#                in one line, then under xvfb-run, where it must still be
#                running 15 s later (its screen is saved beside the log)
#   --cmd        COMMAND, a bash command run in the clone
#   --no-shared  no shared folder beside the clone (its tests must skip)
# The roots live in $VELKORA_ROOTS (default /var/tmp/velkora-roots), outside
# any clone; the last check's copy and log stay there as RELEASE-check(.log).
# The mirror is $VELKORA_MIRROR (default http://deb.debian.org/debian).
set -euo pipefail

usage() { sed -n '8,18s/^# \{0,1\}//p' "$0" >&2; exit 2; }
mode=ci
with_shared=1
while [ $# -gt 0 ] && [ "${1#--}" != "$1" ]; do
  case $1 in
    --test) mode=test ;;
    --run) mode=run ;;
    --cmd) mode=cmd; [ $# -ge 2 ] || usage; command=$2; shift ;;
    --no-shared) with_shared= ;;
    *) usage ;;
  esac
  shift
done
[ $# -ge 1 ] && [ $# -le 3 ] || usage
release=$1
repo=$(realpath "${2:-$(dirname "$0")/..}")
repo=$(git -C "$repo" rev-parse --show-toplevel)
branch=${3:-$(git -C "$repo" symbolic-ref --short HEAD)}
git -C "$repo" rev-parse -q --verify "refs/heads/$branch" >/dev/null ||
  { echo "check-fresh-root: $repo has no branch $branch" >&2; exit 2; }
git_dir=$(realpath "$(git -C "$repo" rev-parse --git-common-dir)")
shared=$(realpath -m "$repo/../shared")
if [ -n "$with_shared" ] && [ ! -d "$shared" ]; then
  echo "check-fresh-root: no shared folder at $shared (use --no-shared)" >&2
  exit 2
fi
[ "$(id -u)" -eq 0 ] || { echo "check-fresh-root: run it as root" >&2; exit 2; }
command -v debootstrap >/dev/null ||
  { echo "check-fresh-root: needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }

roots=${VELKORA_ROOTS:-/var/tmp/velkora-roots}
mkdir -p "$roots"
roots=$(realpath "$roots")
if git -C "$roots" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-fresh-root: $roots is inside a git work tree; set VELKORA_ROOTS elsewhere" >&2
  exit 2
fi
base=$roots/$release
work=$roots/$release-check
log=$roots/$release-check.log

if [ ! -e "$base/.complete" ]; then
  echo "check-fresh-root: making a minimal $release root in $base"
  rm -rf "$base"
  debootstrap --variant=minbase --include=git "$release" "$base" \
    "${VELKORA_MIRROR:-http://deb.debian.org/debian}" >"$base.debootstrap.log" 2>&1 ||
    { echo "check-fresh-root: debootstrap failed, see $base.debootstrap.log" >&2; exit 1; }
  touch "$base/.complete"
fi

# Every mount below lives in a mount namespace of this check alone, and every
# process in a PID namespace that ends with it: nothing is left behind.
rm -rf "$work"
cp -a "$base" "$work"
rm "$work/.complete"
cp /etc/resolv.conf "$work/etc/resolv.conf"
mkdir -p "$work/build" "$work/mnt/source.git"
if [ -n "$with_shared" ]; then
  cp -r "$shared" "$work/build/shared"
  chmod -R a-w "$work/build/shared"
fi

inside_ci='CI=true bash .ci/run </dev/null'
inside_test='./test.sh </dev/null'
inside_run='
./run.sh </dev/null >/build/run-nodisplay.out 2>/build/run-nodisplay.err && status=0 || status=$?
echo "./run.sh without a display: exit $status, last line:"
tail -n 1 /build/run-nodisplay.err
[ "$status" -eq 1 ] && tail -n 1 /build/run-nodisplay.err | grep -q "no display" || exit 1
mkdir -p /build/fb
xvfb-run -a -s "-screen 0 1024x768x24 -fbdir /build/fb" ./run.sh </dev/null >/build/run-xvfb.log 2>&1 &
sleep 15
kill -0 $! 2>/dev/null || { echo "xvfb-run ./run.sh ended:"; cat /build/run-xvfb.log; exit 1; }
cp /build/fb/Xvfb_screen0 /build/screen.xwd
echo "xvfb-run ./run.sh: still running after 15 s"'
case $mode in
  ci) inside=$inside_ci ;;
  test) inside=$inside_test ;;
  run) inside=$inside_run ;;
  cmd) inside="$command </dev/null" ;;
esac

script='
set -e
# The root a mount point, as on a machine: the tests that mount a small
# file system of their own need it.
mount --bind "$work" "$work"
mount -t proc proc "$work/proc"
mount --bind /sys "$work/sys"
mount --bind /dev "$work/dev"
mount --bind /dev/pts "$work/dev/pts"
mount -t tmpfs tmpfs "$work/dev/shm"
mount -t tmpfs tmpfs "$work/tmp"
mount --bind -o ro "$git_dir" "$work/mnt/source.git"
mount -o remount,bind,ro "$work/mnt/source.git"
exec chroot "$work" env -i HOME=/root TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  nice -n 10 bash -c "set -e
cd /build
git clone -q --branch \"\$1\" file:///mnt/source.git velkora
cd velkora
echo \"clone of \$1 at \$(git log -1 --format=%h)\"
$inside" bash "$branch"'

echo "check-fresh-root: $mode on $release, $branch of $repo$([ -n "$with_shared" ] || echo ", no shared folder"); log: $log"
start=$(date +%s)
status=0
work=$work git_dir=$git_dir inside=$inside branch=$branch \
  unshare --mount --pid --fork --propagation private bash -c "$script" >"$log" 2>&1 || status=$?
elapsed=$(( $(date +%s) - start ))

grep -E '^(clone of|[0-9]+% tests passed|The following tests|\s+[0-9]+ - .*(Failed|Not Run|Timeout|Exception)|.*\(Skipped\)$|\./run\.sh without|velkora: no display|xvfb-run \./run\.sh)' "$log" || true
if [ "$mode" = run ] && [ -e "$work/build/screen.xwd" ]; then
  if convert "xwd:$work/build/screen.xwd" "$roots/$release-check.png" 2>/dev/null; then
    echo "screen: $roots/$release-check.png"
  else
    echo "screen: $work/build/screen.xwd (XWD)"
  fi
fi
result=PASS
[ "$status" -eq 0 ] || result="FAIL (exit $status; the end of $log tells why)"
printf 'check-fresh-root: %s %s: %s in %dm%02ds\n' "$release" "$mode" "$result" $((elapsed / 60)) $((elapsed % 60))
exit "$status"
