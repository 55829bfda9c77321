#!/usr/bin/env bash
# Drives the real program with keys held down and let go as a user does, on
# an Xvfb of its own with X's auto-repeat on: a held Enter acts once, where
# it went down, and never in the prompts and boxes its press opens; Enter at
# a risky question keeps what is; Esc does what the window's キャンセル or
# やめとく does. Every book written is read back by book_tool.
#
# Usage: held_keys.sh BOOK_TOOL WORK_DIR PROGRAM [ARG ...]
#   PROGRAM as for drive_program.sh.
set -euo pipefail
here=$(dirname "$(realpath "$0")")

source "$here/x_drive.sh"
enter_work_folder "$1" "$2"
shift 2
start_display
xset r on
xset q | grep -q "auto repeat: *on" || fail "X's auto-repeat is off: $(xset q | grep -i repeat)"

# Holds key $1 down for $2 seconds, and counts the windows titled $3 that
# showed from the press until a second after the release into $work/seen.
hold() {
  local watcher
  (while :; do
    xdotool search --onlyvisible --name "^$3\$" 2>/dev/null || true
    sleep 0.05
  done) >"$work/ids" &
  watcher=$!
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 1
  kill "$watcher"
  wait "$watcher" 2>/dev/null || true
  sort -u "$work/ids" | wc -l >"$work/seen"
}
expect_seen() {
  [ "$(cat "$work/seen")" = "$1" ] || fail "$(cat "$work/seen") windows \"$2\" showed while the key was held, not $1"
}
not_opened_by() {
  if entries "$1" >/dev/null 2>&1; then fail "the book opens with \"$1\""; fi
}
stop_program() {
  kill "$program_pid" 2>/dev/null || true
  [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}

step "Esc at the start-up prompt does what キャンセル does: the window opens, the book untouched"
printf 'old\tentry\tpw0\n' | "$book_tool" write "open sesame"
start_program "$@"
focus "データ管理用パスワード"
typed "wrong"
keys Escape
no_window "データ管理用パスワード"
focus "Velkora"
expect_entries "open sesame" $'old\tentry\tpw0'
stop_program
find . -mindepth 1 -delete

step "a new book: Enter held on ＯＫ of the add dialog leaves the question of its format on screen, unanswered"
start_program "$@"
focus "データ管理用パスワード"
typed "open sesame"
keys Return
focus "Velkora"
keys alt+d a
focus "データ入力"
typed bank
keys Tab
typed bob
keys Tab
typed pw1
keys Tab
hold Return 0.8 "新しいデータファイルの形式"
expect_seen 1 "新しいデータファイルの形式"
not_opened_by ""
[ ! -e ReZodiz.vkb ] || fail "the held key chose the strong format"
focus "新しいデータファイルの形式"
keys Tab Return
focus "データ管理用パスワード"
typed "open sesame"
keys Return
no_window "データ管理用パスワード"
wait_for_file ReZodiz.dat
expect_entries "open sesame" $'bank\tbob\tpw1'

step "the pass phrase change: Enter held at 「Caution!」 opens one prompt, which Esc leaves"
focus "Velkora"
keys alt+e c
focus "Caution!"
hold Return 1.2 "データ管理用パスワード"
expect_seen 1 "データ管理用パスワード"
focus "データ管理用パスワード"
typed "new phrase"
keys Return
focus "データ管理用パスワード"
keys Escape
no_window "データ管理用パスワード"
expect_entries "open sesame" $'bank\tbob\tpw1'
not_opened_by ""
not_opened_by "new phrase"

step "Enter at 「空のパスワードにしますか？」 keeps the phrase"
focus "Velkora"
keys alt+e c
focus "Caution!"
keys Return
focus "データ管理用パスワード"
keys Return
focus "データ管理用パスワード"
keys Return
focus "Caution!"
keys Return
focus "データ管理用パスワード"
keys Escape
no_window "データ管理用パスワード"
no_window "Caution!"
expect_entries "open sesame" $'bank\tbob\tpw1'
not_opened_by ""

step "Enter at the question before a CSV import replaces every entry keeps the book"
printf 'mail,yamada,pw2\n' >"$work/other.csv"
focus "Velkora"
keys alt+d i
choose_file "$(file_name "$work/other.csv")"
focus "CSV入力"
keys Return
no_window "CSV入力"
expect_entries "open sesame" $'bank\tbob\tpw1'

step "Esc at the add dialog adds nothing"
focus "Velkora"
keys alt+d a
focus "データ入力"
typed x
keys Tab
typed y
keys Escape
no_window "データ入力"
expect_entries "open sesame" $'bank\tbob\tpw1'

step "Esc at the delete dialog, with the delete button focused, deletes nothing"
focus "Velkora"
keys ctrl+Home
keys alt+d d
focus "データの削除"
keys Tab Escape
no_window "データの削除"
expect_entries "open sesame" $'bank\tbob\tpw1'
focus "Velkora"
echo "held_keys: every step passed"
