#!/usr/bin/env bash
# Drives the real program as a user through the book's two formats, on an
# Xvfb of its own: a new book saved in the strong format its first save
# offers, converted back to the classic one through 設定, then to the strong
# one again with the classic file removed. Every book is read by the Linux
# store's book_tool: for the Windows program that is also the check that
# its strong books open on Linux.
#
# Usage: drive_formats.sh BOOK_TOOL WORK_DIR PROGRAM [ARG ...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")

source "$here/x_drive.sh"
enter_work_folder "$1" "$2"
shift 2
start_display

strong_entries() { "$book_tool" dump-strong "$1"; }
expect_strong_entries() {
  local phrase=$1 want got
  shift
  want=$(printf '%s\n' "$@")
  got=$(strong_entries "$phrase") || fail "the strong book does not open with \"$phrase\""
  [ "$got" = "$want" ] || fail "the strong book holds:
$got
not:
$want"
}
expect_files() {
  local got
  got=$(ls -A | tr '\n' ' ')
  [ "$got" = "$* " ] || fail "the folder holds: $got, not: $*"
}
# Runs 設定 → データファイルの形式, presses the button $1 Tabs after
# やめとく, types the phrase $2 once more, waits until the folder holds the
# book $3 alone and acknowledges the result.
convert() {
  focus "Velkora"
  keys alt+e f
  focus "データファイルの形式"
  for _ in $(seq "$1"); do keys Tab; done
  keys Return
  focus "データ管理用パスワード"
  typed "$2"
  keys Return
  no_window "データファイルの形式"
  for _ in $(seq 100); do
    [ "$(ls -A)" = "$3" ] && break
    sleep 0.1
  done
  sleep 0.5
  focus "Velkora"
  keys Return
}

step "a new book, the strong format chosen at its first save"
start_program "$@"
focus "データ管理用パスワード"
typed "open sesame"
keys Return
focus "Velkora"
add_to_new_book "open sesame" bank bob pw1 strong
expect_files ReZodiz.vkb
expect_strong_entries "open sesame" $'bank\tbob\tpw1'

step "converted back to the classic format: ReZodiz.vkb goes"
convert 1 "open sesame" ReZodiz.dat
expect_files ReZodiz.dat
expect_entries "open sesame" $'bank\tbob\tpw1'

step "converted to the strong format, removing ReZodiz.dat and its backups"
: >ReZodiz.dat.20270101-000000.bak
convert 1 "open sesame" ReZodiz.vkb
expect_files ReZodiz.vkb
expect_strong_entries "open sesame" $'bank\tbob\tpw1'
echo "drive_formats: every step passed"
