#!/usr/bin/env bash
# Runs a Windows program that opens windows under Wine, on a virtual X
# display of its own (Xvfb), in a Wine prefix kept for such programs. The
# prefix maps "ＭＳ Ｐゴシック" to IPA P Gothic, which Wine finds among the
# Linux fonts, and uses it for captions and menus, so Japanese text is drawn
# as a Japanese Windows would; and it has Wine frame the windows itself: with no window manager on the display,
# Wine would wait seconds for one at every window that hides.
# Usage: scripts/wine-gui-run.sh PREFIX PROGRAM.exe [ARG ...]
#   With VELKORA_PLAIN_PREFIX set the prefix is left as Wine makes it: no
#   font settings, a window manager awaited.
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
if [ -z "${VELKORA_PLAIN_PREFIX:-}" ] && [ ! -e "$prefix/.gui-ready" ]; then
  # LOGFONTW of IPA P Gothic at 12 pixels with the Shift-JIS set: the font
  # of captions, menus and message boxes, whose Wine default has no kana.
  logfont="f4,ff,ff,ff,00,00,00,00,00,00,00,00,00,00,00,00,90,01,00,00,00,00,00,80,00,00,00,00"
  logfont="$logfont,49,00,50,00,41,00,50,00,47,00,6f,00,74,00,68,00,69,00,63,00$(printf ',00%.0s' {1..44})"
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    printf '"ＭＳ Ｐゴシック"="IPAPGothic"\r\n"ＭＳ ゴシック"="IPAGothic"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics]\r\n'
    for metric in CaptionFont SmCaptionFont MenuFont MessageFont StatusFont; do
      printf '"%s"=hex:%s\r\n' "$metric" "$logfont"
    done
  } | iconv -f UTF-8 -t UTF-16 >"$prefix/gui.reg"
  wine regedit /S "$(winepath -w "$prefix/gui.reg" 2>/dev/null)" >/dev/null 2>&1
  # The caption buttons' glyphs (Marlett, from fonts-wine), which this Wine
  # does not find where Debian puts them.
  cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
  touch "$prefix/.gui-ready"
fi
status=0
"$here/wine-run.sh" "$prefix" "$@" || status=$?
wineserver -k 2>/dev/null || true
exit "$status"
