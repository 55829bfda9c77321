#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Usage: scripts/setup.sh [extra package ...]
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev fonts-ipafont-gothic qt6-translations-l10n
  libgtest-dev libbenchmark-dev libssl-dev
  desktop-file-utils appstream
  # xvfb-run needs xauth, which xvfb only recommends.
  xvfb xauth libxcb1-dev
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "velkora: please install these Debian packages as root: ${missing[*]}" >&2
  exit 1
fi

echo "velkora: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get update -qq ||
   ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "velkora: could not install: ${missing[*]} (try: apt-get install ${missing[*]})" >&2
  exit 1
fi
