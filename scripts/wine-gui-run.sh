#!/usr/bin/env bash
# Runs a Windows program that opens windows under Wine, on a virtual X
# display of its own (Xvfb), in a Wine prefix kept for such programs. The
# prefix maps "ＭＳ Ｐゴシック" to IPA P Gothic, which Wine finds among the
# Linux fonts, so Japanese text is drawn as a Japanese Windows would, and
# has Wine frame the windows itself: with no window manager on the display,
# Wine would wait seconds for one at every window that hides.
# Usage: scripts/wine-gui-run.sh PREFIX PROGRAM.exe [ARG ...]
set -euo pipefail

here=$(dirname "$(realpath "$0")")
prefix=$(realpath -m "$1")
shift

if [ -z "${VELKORA_IN_XVFB:-}" ]; then
  # The Wine server and its desktop live on the display: both end with it.
  VELKORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$prefix" "$@"
fi

export WINEPREFIX="$prefix" WINEDEBUG=-all
"$here/wine-run.sh" "$prefix"  # makes the prefix on first use
if [ ! -e "$prefix/.gui-ready" ]; then
  reg_file="$prefix/fonts.reg"
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"ＭＳ Ｐゴシック"="IPAPGothic"\r\n"ＭＳ ゴシック"="IPAGothic"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n' |
    iconv -f UTF-8 -t UTF-16 >"$reg_file"
  wine regedit /S "$(winepath -w "$reg_file" 2>/dev/null)" >/dev/null 2>&1
  touch "$prefix/.gui-ready"
fi
status=0
"$here/wine-run.sh" "$prefix" "$@" || status=$?
wineserver -k 2>/dev/null || true
exit "$status"
