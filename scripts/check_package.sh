#!/usr/bin/env bash
# Builds the Debian package, validates its desktop files, installs it with apt,
# starts the installed program under Xvfb (from an empty directory, and through
# the desktop entry) and removes the package again.
# It changes the system's packages: run it as root or with sudo, on a machine
# where that is fine. Not part of ./test.sh for that reason.
set -euo pipefail
cd "$(dirname "$0")/.."

app_id=io.github.velkora.velkora
prompt_caption="データ管理用パスワード"
main_caption="Velkora"

say() { echo "check_package: $*"; }
fail() { echo "check_package: FAILED: $*" >&2; exit 1; }

scripts/setup.sh xvfb xauth xdotool
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

deb="$(scripts/package.sh)"
say "package $deb"

tmp="$(mktemp -d)"
was_installed=no
dpkg-query -W -f='${Status}' velkora 2>/dev/null | grep -q "install ok installed" && was_installed=yes
cleanup() {
  rm -rf "$tmp"
  if [ "$was_installed" = no ] && dpkg-query -W velkora >/dev/null 2>&1; then
    "${sudo[@]}" apt-get remove -y -qq velkora >/dev/null && say "package removed again"
  fi
}
trap cleanup EXIT

# The files exactly as the package ships them.
dpkg-deb -x "$deb" "$tmp/deb"
desktop="usr/share/applications/$app_id.desktop"
metainfo="usr/share/metainfo/$app_id.metainfo.xml"
for f in usr/bin/velkora "$desktop" "$metainfo" "usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
  [ -f "$tmp/deb/$f" ] || fail "the package lacks /$f"
done
desktop-file-validate "$tmp/deb/$desktop" || fail "desktop entry does not validate"
scripts/validate_metainfo.sh "$tmp/deb/$metainfo" || fail "metainfo does not validate"

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get install -y -qq --reinstall "$deb" >/dev/null || fail "apt-get could not install $deb"
[ "$(command -v velkora)" = /usr/bin/velkora ] || fail "velkora is not on PATH as /usr/bin/velkora"
say "installed"

# Runs inside Xvfb. $1: a scratch directory; $2: the installed desktop entry.
start_checks() {
  set -euo pipefail
  local tmp="$1" desktop="$2"
  fail() { echo "check_package: FAILED: $*" >&2; exit 1; }
  # Waits for a visible window with exactly this title; prints its id.
  await_window() {
    LC_ALL=C.UTF-8 timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
  }

  # 1. Plain start from an empty directory: prompt, Cancel, empty main window.
  mkdir "$tmp/empty"
  (cd "$tmp/empty" && exec velkora) &
  local pid=$!
  local win
  win="$(await_window "$prompt_caption")" || fail "the pass phrase prompt did not appear"
  # Tab moves from the pass phrase field to the Cancel button.
  xdotool key --window "$win" Tab space
  await_window "$main_caption" >/dev/null || fail "the main window did not appear after Cancel"
  [ -z "$(ls -A "$tmp/empty")" ] || fail "the program wrote files before any change: $(ls -A "$tmp/empty")"
  kill "$pid"; wait "$pid" || true
  echo "check_package: starts from an empty directory, prompt and main window appear"

  # 2. Through the desktop entry's command, launched from elsewhere.
  mkdir -p "$tmp/home" "$tmp/elsewhere"
  local exec_line
  exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
  # The Exec value uses no escapes, so sh reads its quoting the same way.
  (cd "$tmp/elsewhere" && export HOME="$tmp/home" && eval "exec $exec_line") &
  pid=$!
  win="$(await_window "$prompt_caption")" || fail "the desktop entry did not bring up the prompt"
  local app_pid
  app_pid="$(xdotool getwindowpid "$win")"
  [ "$(readlink "/proc/$app_pid/cwd")" = "$tmp/home" ] ||
    fail "the desktop entry started the program in $(readlink "/proc/$app_pid/cwd"), not in HOME"
  kill "$app_pid" "$pid" 2>/dev/null || true
  wait "$pid" || true
  echo "check_package: the desktop entry starts the program in the home directory"
}

xvfb-run -a -s "-screen 0 1024x768x24" env \
  prompt_caption="$prompt_caption" main_caption="$main_caption" \
  bash -c "$(declare -f start_checks); start_checks \"\$@\"" _ "$tmp" "/$desktop" ||
  fail "start under Xvfb"
say "all checks passed"
