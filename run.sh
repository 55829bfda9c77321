#!/usr/bin/env bash
# Installs what is missing, builds and starts Velkora in the current directory.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# Set up and built before the display is asked for: xvfb-run, which the
# message below offers, is among what the set-up installs.
(
  cd "$here"
  scripts/setup.sh
  cmake --preset default >/dev/null
  cmake --build --preset default -j"$(nproc)" --target velkora
)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "velkora: no display found (DISPLAY is not set); start it from a desktop session or under xvfb-run." >&2
  exit 1
fi
exec "$here/build/default/app/velkora" "$@"
