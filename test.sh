#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
# Also the Windows build's: the cross compiler, GoogleTest's sources to build
# with it, and Wine to run what it makes (wine64 is the 64-bit loader, wine
# the command); the same names on Debian 12 and 13.
scripts/setup.sh g++-mingw-w64-x86-64-posix googletest wine wine64
preset=default
[ "${CI:-}" = "true" ] && preset=ci
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"

# The Windows build (the cipher and the store), its tests run under Wine; it
# also opens a book the Linux build wrote, so the Linux build comes first.
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)"
ctest --preset windows -j"$(nproc)"
