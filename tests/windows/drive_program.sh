#!/usr/bin/env bash
# Drives the real program as a user would, on an Xvfb of its own, with
# xdotool for keys and clicks and xclip for the clipboard: unlock a new book,
# add an entry, copy cells, change it, export CSV, import a UTF-8 CSV with
# Japanese text, change the pass phrase, delete, and (where the program can
# be closed from the keyboard) the question before unsaved changes go.
# Every book written is read back by book_tool, a Linux program: for the
# Windows program that is also the check that its books open on Linux.
#
# Usage: drive_program.sh BOOK_TOOL WORK_DIR PROGRAM [ARG ...]
#   PROGRAM may be scripts/wine-gui-run.sh PREFIX velkora.exe (the Windows
#   program) or the Linux velkora.
set -euo pipefail

book_tool=$(realpath "$1")
work=$(realpath -m "$2")
shift 2
rm -rf "$work"
mkdir -p "$work/book"
cd "$work/book"

fail() {
  echo "drive_program: $*" >&2
  exit 1
}
step() { echo "== $*"; }

# An X server of our own; its number is the first free one it finds.
exec 5< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 10 display <&5 || fail "Xvfb did not start (scripts/setup.sh installs xvfb)"
export DISPLAY=":$display"
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# The window whose title is exactly $1, waited for (20 s).
window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1) && [ -n "$id" ] && {
      echo "$id"
      return
    }
    sleep 0.1
  done
  fail "no window \"$1\" appeared"
}
no_window() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window \"$1\" stayed"
}
focus() { xdotool windowfocus --sync "$(window "$1")" 2>/dev/null || xdotool windowfocus "$(window "$1")"; sleep 0.3; }
keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
typed() { xdotool type --delay 40 "$1"; sleep 0.2; }
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
expect_clipboard() {
  local got
  for _ in $(seq 30); do
    got=$(clipboard)
    [ "$got" = "$1" ] && return
    sleep 0.1
  done
  fail "clipboard holds \"$got\", not \"$1\""
}
# The book's entries, read by the Linux store, as UTF-8 lines.
entries() { (cd "$work/book" && "$book_tool" dump "$1" | iconv -f CP932 -t UTF-8); }
expect_entries() {
  local phrase=$1 want got
  shift
  want=$(printf '%s\n' "$@")
  got=$(entries "$phrase") || fail "the book does not open with \"$phrase\""
  [ "$got" = "$want" ] || fail "the book holds:
$got
not:
$want"
}
# Types a path into a file dialog, whatever its own language.
choose_file() {
  sleep 1
  keys ctrl+a
  typed "$1"
  keys Return
}

step "start in an empty folder: the prompt"
"$@" >/dev/null 2>&1 &
program_pid=$!
focus "データ管理用パスワード"
typed "open sesame"
keys Return
focus "Velkora"

step "add an entry: asked for the new book's phrase again before the first save"
keys alt+d a
focus "データ入力"
typed "bank"
keys Tab
typed "bob"
keys Tab
typed "pw1"
keys Tab Return
focus "データ管理用パスワード"
typed "open sesame"
keys Return
no_window "データ管理用パスワード"
expect_entries "open sesame" $'bank\tbob\tpw1'

step "cells reached with the keyboard go to the clipboard, the password too"
focus "Velkora"
keys Right
expect_clipboard "bob"
keys Right
expect_clipboard "pw1"
keys Home
expect_clipboard "bank"

step "change the entry"
keys alt+d c
focus "データ入力"
keys ctrl+a
typed "bank2"
keys Tab Tab Tab Return
no_window "データ入力"
expect_entries "open sesame" $'bank2\tbob\tpw1'

step "export CSV"
focus "Velkora"
keys alt+d e
choose_file "${CSV_DIR_PREFIX:-}$work/out.csv"
sleep 1
[ -f "$work/out.csv" ] || fail "no CSV file was written"
printf 'bank2,bob,pw1\n' | cmp -s - "$work/out.csv" || fail "the CSV file holds: $(od -c "$work/out.csv" | head)"

step "import a UTF-8 CSV with Japanese text, after the question"
printf '銀行,山田,パス1\nメール,yamada,ソ十表\n' >"$work/in.csv"
focus "Velkora"
keys alt+d i
choose_file "${CSV_DIR_PREFIX:-}$work/in.csv"
focus "CSV入力"
keys Return
no_window "CSV入力"
expect_entries "open sesame" $'銀行\t山田\tパス1' $'メール\tyamada\tソ十表'

step "a cell of Japanese text reaches the clipboard as it is"
focus "Velkora"
keys Right ctrl+Home
expect_clipboard "銀行"

step "change the pass phrase, typed twice"
keys alt+e c
focus "Caution!"
keys Return
focus "データ管理用パスワード"
typed "new phrase"
keys Return
focus "データ管理用パスワード"
typed "new phrase"
keys Return
no_window "データ管理用パスワード"
expect_entries "new phrase" $'銀行\t山田\tパス1' $'メール\tyamada\tソ十表'

step "delete the first entry"
focus "Velkora"
keys ctrl+Home
keys alt+d d
focus "データの削除"
keys Tab Return
no_window "データの削除"
expect_entries "new phrase" $'メール\tyamada\tソ十表'

if [ -n "${CLOSE_KEYS:-}" ]; then
  step "a save refused (the book made read-only) leaves a change the close question names"
  chmod a-w ReZodiz.dat
  focus "Velkora"
  keys alt+d a
  focus "データ入力"
  typed "x"
  keys Tab Tab Tab Return
  focus "Velkora"
  keys Return
  before=$(cat ReZodiz.dat | od -An -tx1 | tr -d ' \n')
  focus "Velkora"
  keys $CLOSE_KEYS
  focus "Velkora"
  keys Tab Return
  sleep 1
  kill -0 "$program_pid" 2>/dev/null || fail "the program closed although the answer was Cancel"
  keys $CLOSE_KEYS
  focus "Velkora"
  keys Return
  for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && fail "the program stayed after OK"
  program_pid=
  [ "$(od -An -tx1 ReZodiz.dat | tr -d ' \n')" = "$before" ] || fail "the read-only book changed"
fi
echo "drive_program: every step passed"
