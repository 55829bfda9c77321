#!/usr/bin/env bash
# Runs a Windows program under Wine in a throw-away prefix, made on first use.
# Quiet, needs no display and works as root. Lines the program writes to
# standard output end in LF, as the Linux tools reading them expect.
# Usage: scripts/wine-run.sh PREFIX [PROGRAM.exe [ARG ...]]
#   With no PROGRAM it only makes the prefix. VELKORA_DLL_OVERRIDES, if set,
#   is added to Wine's DLL overrides for PROGRAM alone.
set -euo pipefail

prefix=$(realpath -m "$1")
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all
# Wine takes the Windows code page from the locale; POSIX's, which a machine
# with none set or generated has, gives none for Japanese file names.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
# No menu entries in the home folder, no offer to install Mono or Gecko.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [ ! -e "$prefix/.ready" ]; then
  rm -rf "$prefix"
  if ! wine wineboot --init >/dev/null 2>&1 9>&-; then
    echo "wine-run: cannot make the Wine prefix $prefix (scripts/setup.sh installs Wine)" >&2
    exit 1
  fi
  wineserver --wait
  touch "$prefix/.ready"
fi
[ $# -eq 0 ] && exit 0
# Wine's own server stops its services after every program and starts them
# again for the next, seconds each time; ours outlives each program for a
# while. The services are started here, apart from the program: they would
# hold its output open for as long as they live. Neither may keep the lock.
if wineserver --persistent=10 2>/dev/null 9>&-; then
  wine cmd /c exit </dev/null >/dev/null 2>&1 9>&-
fi
exec 9>&-

[ -z "${VELKORA_DLL_OVERRIDES:-}" ] || WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$VELKORA_DLL_OVERRIDES"
wine "$@" | tr -d '\r'
