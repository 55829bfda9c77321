#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# and generates the locales asked for.
# Usage: scripts/setup.sh [--locale NAME ...] [extra package ...]
#   --locale ja_JP.UTF-8 installs the locale data and makes that locale
#   where it is missing.
set -euo pipefail

locales=()
while [ "${1:-}" = "--locale" ]; do
  locales+=("$2")
  shift 2
done
[ ${#locales[@]} -eq 0 ] || set -- locales "$@"

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev fonts-ipafont-gothic qt6-translations-l10n
  # logind's lock and sleep signals over D-Bus (qt6-base-dev brings it too).
  libqt6dbus6
  libgtest-dev libbenchmark-dev libssl-dev
  # The reader of the strong format written from its document alone.
  python3-cryptography
  desktop-file-utils appstream
  # xvfb-run needs xauth, which xvfb only recommends.
  xvfb xauth libxcb1-dev
  # The scrypt benchmark times libsodium's beside ours.
  libsodium-dev
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# A locale is there when `locale -a` lists it, spelled as glibc does
# (ja_JP.utf8 for ja_JP.UTF-8).
ungenerated=()
for l in ${locales[@]+"${locales[@]}"}; do
  locale -a 2>/dev/null | grep -qixF "$(sed 's/\.UTF-8$/.utf8/I' <<<"$l")" || ungenerated+=("$l")
done
[ ${#missing[@]} -eq 0 ] && [ ${#ungenerated[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "velkora: please install these Debian packages as root: ${missing[*]}${ungenerated[*]:+; and generate the locales ${ungenerated[*]}}" >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "velkora: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! "${sudo[@]}" apt-get update -qq ||
     ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "velkora: could not install: ${missing[*]} (try: apt-get install ${missing[*]})" >&2
    exit 1
  fi
fi
for l in ${ungenerated[@]+"${ungenerated[@]}"}; do
  echo "velkora: generating the locale $l"
  # localedef writes the system's locale archive, as locale-gen does.
  if ! "${sudo[@]}" localedef -i "${l%%.*}" -f "${l#*.}" "$l"; then
    echo "velkora: could not generate the locale $l (try: localedef -i ${l%%.*} -f ${l#*.} $l)" >&2
    exit 1
  fi
done
