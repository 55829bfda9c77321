#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
# Also the Windows build's: the cross compiler, GoogleTest's sources to build
# with it, and Wine to run what it makes (wine64 is the 64-bit loader, wine
# the command, fonts-wine the fonts of its window frames); xdotool and xclip
# drive both programs as a user, and xset (x11-xserver-utils) checks that
# X repeats a held key; ImageMagick's import reads the status line's pixels.
# The same names on Debian 12 and 13. The
# Windows tests run under a Japanese Wine too, which needs the Linux locale.
scripts/setup.sh --locale ja_JP.UTF-8 g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-wine xdotool xclip x11-xserver-utils imagemagick
preset=default
[ "${CI:-}" = "true" ] && preset=ci
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"

# The Windows program and its tests, run under Wine; they check books with
# the Linux build's programs, so that build comes first.
cmake --preset windows -DVELKORA_LINUX_BUILD_DIR="$PWD/build/$preset" >/dev/null
cmake --build --preset windows -j"$(nproc)"
# A test that fails under Wine gets one more try: now and then Wine's own
# start fails before the program runs (no output, a few milliseconds), which
# says nothing of the program; a fault of the program fails both times.
ctest --preset windows -j"$(nproc)" --repeat until-pass:2
