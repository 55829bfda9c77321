#!/usr/bin/env bash
# Installs what is missing, builds and starts Velkora in the current directory.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "velkora: no display found (DISPLAY is not set); start it from a desktop session or under xvfb-run." >&2
  exit 1
fi
(
  cd "$here"
  scripts/setup.sh
  cmake --preset default >/dev/null
  cmake --build --preset default -j"$(nproc)" --target velkora
)
exec "$here/build/default/app/velkora" "$@"
