#!/usr/bin/env bash
# Drives the lock of the real program as a user meets it, with the idle time
# shortened to six seconds in the settings of a profile of its own: the
# change dialog of an entry found by half-width text is left open and
# untouched, the book locks (the dialog closed as by やめとく), the right
# phrase brings back the same view (the found row, whose cell copies); then
# a dialog holding typed text keeps the book open past the idle time and
# what was typed reaches the book; Ctrl+L locks at once, and キャンセル at
# the lock's prompt ends the program.
#
# Usage: lock_drive.sh BOOK_TOOL WORK_DIR PROGRAM [ARG ...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")

source "$here/x_drive.sh"
enter_work_folder "$1" "$2"
shift 2
if [ -n "${WINEPREFIX:-}" ]; then
  # Made first: a new prefix is made afresh, settings and all.
  "$here/../../scripts/wine-run.sh" "$WINEPREFIX"
  profile="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/Velkora"
else
  profile="$XDG_CONFIG_HOME/velkora"
fi
mkdir -p "$profile"
printf 'lock_seconds=6\n' >"$profile/settings.conf"
printf '銀行\t山田\tパス1\nメール\tyamada\tソ十表\n' | iconv -f UTF-8 -t CP932 | "$book_tool" write "k"
start_display

step "unlock, find the entry by half-width text, open its change dialog and leave it"
start_program "$@"
focus "データ管理用パスワード"
typed "k"
keys Return
focus "Velkora"
keys ctrl+f
typed "ﾒｰﾙ"
keys Return Return
focus "データ入力"
sleep 8

step "the idle time closed the dialog and locked the book"
no_window "データ入力"
focus "データ管理用パスワード"
[ -z "$(clipboard)" ] || fail "the clipboard holds \"$(clipboard)\" while locked"
typed "k"
keys Return
no_window "データ管理用パスワード"

step "the same view: the found row alone, its cells copied"
click_cell "Velkora" 1 1
expect_clipboard "yamada"

step "a dialog holding typed text keeps the book open past the idle time"
keys Return
focus "データ入力"
keys End
typed "2"
sleep 8
focus "データ入力"
keys Tab Tab Tab Return
no_window "データ入力"
expect_entries "k" $'銀行\t山田\tパス1' $'メール2\tyamada\tソ十表'

step "Ctrl+L locks at once, and キャンセル at its prompt ends the program"
focus "Velkora"
keys ctrl+l
focus "データ管理用パスワード"
keys Escape
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the program stayed after キャンセル at the lock's prompt"
program_pid=
echo "lock_drive: every step passed"
