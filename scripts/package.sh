#!/usr/bin/env bash
# Builds the Debian package of Velkora and prints its path, alone, on stdout.
# Usage: scripts/package.sh [build dir]   (default: build/pkg)
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) works out the package's library dependencies;
# CPack finds the binaries to ask it about with file, which a minimal Debian
# lacks.
scripts/setup.sh dpkg-dev file >&2
build="${1:-build/pkg}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELKORA_BUILD_UI=ON \
  -DVELKORA_BUILD_TESTS=OFF -DVELKORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target velkora -j"$(nproc)" >&2
rm -f "$build"/velkora_*.deb
(cd "$build" && cpack -G DEB >/dev/null)

debs=("$build"/velkora_*.deb)
if [ ! -f "${debs[0]}" ]; then
  echo "velkora: cpack made no package in $build" >&2
  exit 1
fi
echo "$(cd "$(dirname "${debs[0]}")" && pwd)/$(basename "${debs[0]}")"
