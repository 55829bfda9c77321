#!/usr/bin/env bash
# Builds the Windows program and packs it, with its readme and the licence,
# into velkora-<version>-windows-x64.zip; prints the zip's path, alone, as the
# last line on stdout.
# Usage: scripts/package-windows.sh [build dir]   (default: build/windows-pkg)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh g++-mingw-w64-x86-64-posix >&2
build="${1:-build/windows-pkg}"

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVELKORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target velkora -j"$(nproc)" >&2

version=$(sed -n 's/^project(velkora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="velkora-${version}-windows-x64"
stage="$build/$name"
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage"
cp "$build/app/velkora.exe" "$stage/"
x86_64-w64-mingw32-strip "$stage/velkora.exe"
# Windows' Notepad reads UTF-8 with a byte-order mark and CR LF lines as
# meant, whatever the system code page.
for text in packaging/windows/readme.txt:readme.txt LICENSE:LICENSE.txt; do
  printf '\xEF\xBB\xBF' >"$stage/${text#*:}"
  sed 's/$/\r/' "${text%%:*}" >>"$stage/${text#*:}"
done
(cd "$build" && cmake -E tar cf "$name.zip" --format=zip "$name")
echo "$(cd "$build" && pwd)/$name.zip"
