#!/usr/bin/env bash
# Drives the real program as a user would, on an Xvfb of its own, with
# xdotool for keys and clicks and xclip for the clipboard: unlock a new book,
# add an entry, copy cells by key and by click, change it, export CSV and
# import it again, import a UTF-8 CSV with Japanese text, find an entry by
# half-width text and change it, see the copy's countdown in the status
# line, change the pass phrase, delete, add another program's export after
# its preview, and (where the program can be closed from the keyboard) the
# question before unsaved changes go.
# Every book written is read back by book_tool, a Linux program: for the
# Windows program that is also the check that its books open on Linux.
#
# Usage: drive_program.sh BOOK_TOOL WORK_DIR PROGRAM [ARG ...]
#   PROGRAM may be scripts/wine-gui-run.sh PREFIX velkora.exe (the Windows
#   program) or the Linux velkora.
set -euo pipefail
here=$(dirname "$(realpath "$0")")

source "$here/x_drive.sh"
enter_work_folder "$1" "$2"
shift 2
start_display

step "start in an empty folder: the prompt"
start_program "$@"
focus "データ管理用パスワード"
typed "open sesame"
keys Return
focus "Velkora"

step "add an entry: asked for the new book's phrase again before the first save"
add_to_new_book "open sesame" bank bob pw1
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
export_csv "$work/out.csv"
printf 'bank2,bob,pw1\n' | cmp -s - "$work/out.csv" || fail "the CSV file holds: $(od -c "$work/out.csv" | head)"

step "import the exported file again, OK chosen at the question: the same book"
focus "Velkora"
keys alt+d i
choose_file "$(file_name "$work/out.csv")"
focus "CSV入力"
keys Tab Return
no_window "CSV入力"
expect_entries "open sesame" $'bank2\tbob\tpw1'

step "import a UTF-8 CSV with Japanese text, OK chosen at the question"
printf '銀行,山田,パス1\nメール,yamada,ソ十表\n' >"$work/in.csv"
focus "Velkora"
keys alt+d i
choose_file "$(file_name "$work/in.csv")"
focus "CSV入力"
keys Tab Return
no_window "CSV入力"
expect_entries "open sesame" $'銀行\t山田\tパス1' $'メール\tyamada\tソ十表'

step "a cell of Japanese text reaches the clipboard as it is, by click and by key"
focus "Velkora"
click_cell "Velkora" 0 2
expect_clipboard "メール"
click_cell "Velkora" 1 1
expect_clipboard "山田"
keys ctrl+Home
expect_clipboard "銀行"

step "find the Japanese entry by half-width text and change it: the book keeps its order"
focus "Velkora"
keys ctrl+f
typed "ﾒｰﾙ"
keys Return Return
focus "データ入力"
keys Tab ctrl+a
typed "yamada2"
keys Tab Tab Return
no_window "データ入力"
expect_entries "open sesame" $'銀行\t山田\tパス1' $'メール\tyamada2\tソ十表'
focus "Velkora"
keys ctrl+f Escape

step "the status line counts the copy's seconds down"
keys ctrl+Home
before=$(status_line "Velkora")
keys Right
expect_clipboard "山田"
first=$(status_line "Velkora")
sleep 2.2
later=$(status_line "Velkora")
[ "$first" != "$before" ] || fail "the status line did not change on the copy"
[ "$later" != "$first" ] || fail "the status line did not count down"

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
expect_entries "new phrase" $'銀行\t山田\tパス1' $'メール\tyamada2\tソ十表'

step "delete the first entry"
focus "Velkora"
keys ctrl+Home
keys alt+d d
focus "データの削除"
keys Tab Return
no_window "データの削除"
expect_entries "new phrase" $'メール\tyamada2\tソ十表'

step "another program's export: previewed, then its new row added after the book's own"
printf '"Group","Title","Username","Password","URL","Notes"\n"P","メール","yamada","ソ十表","",""\n"P","アマゾン","taro","pw2","https://www.amazon.co.jp/","回復コード"\n' >"$work/export.csv"
focus "Velkora"
keys alt+d o
choose_file "$(file_name "$work/export.csv")"
focus "ほかのソフトから取り込み"
keys Tab Return
no_window "ほかのソフトから取り込み"
sleep 1
keys Return
expect_entries "new phrase" $'メール\tyamada2\tソ十表' $'メール\tyamada\tソ十表' $'アマゾン\ttaro\tpw2'

step "CSV入力 offers the import for that file; Escape at the preview changes nothing"
focus "Velkora"
keys alt+d i
choose_file "$(file_name "$work/export.csv")"
focus "CSV入力"
keys Return
focus "ほかのソフトから取り込み"
keys Escape
no_window "ほかのソフトから取り込み"
expect_entries "new phrase" $'メール\tyamada2\tソ十表' $'メール\tyamada\tソ十表' $'アマゾン\ttaro\tpw2'

if [ -n "${CLOSE_KEYS:-}" ]; then
  step "a save refused (the book made read-only) leaves a change the close question names; Enter at it keeps the window"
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
  keys Return
  sleep 1
  kill -0 "$program_pid" 2>/dev/null || fail "the program closed on Enter, which keeps it"
  keys $CLOSE_KEYS
  focus "Velkora"
  keys Tab Return
  for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && fail "the program stayed after OK"
  program_pid=
  [ "$(od -An -tx1 ReZodiz.dat | tr -d ' \n')" = "$before" ] || fail "the read-only book changed"
fi
echo "drive_program: every step passed"
