#!/usr/bin/env bash
# Takes a picture of the sample window (and, with --dialog, a modal form over
# it) under Wine on a virtual display, to look at the Win32 face.
# Usage: tests/ui_win32/screenshot.sh OUT.png [--dialog]
# VELKORA_SCREEN=WxH sets the display size (900x420).
# Needs the windows build (ui_win32_sample) and ImageMagick's import.
set -euo pipefail
root=$(realpath "$(dirname "$0")/../..")
out=$(realpath -m "$1")
shift
export VELKORA_IN_XVFB=1
exec xvfb-run -a -s "-screen 0 ${VELKORA_SCREEN:-900x420}x24" bash -c '
  root=$1 out=$2; shift 2
  prefix=$root/build/windows/wine-gui
  "$root/scripts/wine-gui-run.sh" "$prefix" "$root/build/windows/tests/ui_win32/ui_win32_sample.exe" "$@" &
  sleep 8
  import -window root "$out"
  WINEPREFIX=$prefix wineserver -k' _ "$root" "$out" "$@"
