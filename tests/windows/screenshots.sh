#!/usr/bin/env bash
# Screenshots of every window of the real program, driven as a user on an
# Xvfb of its own, into OUT_DIR as PNG files named like docs/screenshots.
# Usage: screenshots.sh BOOK_TOOL OUT_DIR PROGRAM [ARG ...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
"$here/../../scripts/setup.sh" imagemagick >&2

book_tool=$(realpath "$1")
out=$(realpath -m "$2")
shift 2
work=$(mktemp -d)
mkdir -p "$out" "$work/book" "$work/empty"

source "$here/x_drive.sh"
need_book_tool
start_display

# The window titled $2 as $1.png; with a third argument, the desktop around
# it down to that many pixels below its top (a menu hangs below its window).
shot() {
  local id
  id=$(window "$2") || exit 1
  sleep 0.5
  if [ $# -gt 2 ]; then
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root -crop "${WIDTH}x$3+$X+$Y" +repage "$out/$1.png"
  else
    import -window "$id" "$out/$1.png"
  fi
  echo "$out/$1.png"
}
quit() {
  kill "$program_pid" 2>/dev/null || true
  [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true
  program_pid=
  sleep 0.5
}

# A new book: the prompt, typed into, asked again, a mismatch, an empty one.
cd "$work/empty"
start_program "$@"
shot prompt "データ管理用パスワード"
typed "secret"
shot prompt_typed "データ管理用パスワード"
keys Return
focus "Velkora"
shot main_empty "Velkora"
keys alt+d a
focus "データ入力"
shot input_data_add "データ入力"
typed "bank"
keys Tab Tab Tab Return
focus "新しいデータファイルの形式"
shot new_book_format "新しいデータファイルの形式"
keys Tab Return
focus "データ管理用パスワード"
shot prompt_again "データ管理用パスワード"
typed "other"
keys Return
shot box_phrase_mismatch "Velkora"
keys Return
focus "データ管理用パスワード"
keys Return
focus "データ管理用パスワード"
keys Return
shot box_empty_phrase "Caution!"
quit

# A book of entries.
cd "$work/book"
printf '%s\t%s\t%s\n' "メール" "yamada@example.jp" "ソ十表-2026" "銀行" "山田太郎" "kakeibo#42" "shop" "taro" "p@ss w0rd" |
  iconv -f UTF-8 -t CP932 | "$book_tool" write "secret"
start_program "$@"
focus "データ管理用パスワード"
typed "wrong"
keys Return
focus "データ管理用パスワード"
shot prompt_wrong "データ管理用パスワード"
typed "secret"
keys Return
focus "Velkora"
shot main_masked "Velkora"
keys ctrl+f
typed "ﾒｰﾙ"
keys Return Right Right
shot main_found_copied "Velkora"
keys ctrl+f
typed "zzz"
shot main_found_nothing "Velkora"
keys Escape
focus "Velkora"
keys alt+d
shot menu_data "Velkora" 200
keys Escape Escape
focus "Velkora"
keys alt+e
shot menu_settings "Velkora" 160
keys d
focus "Velkora"
shot main_shown "Velkora"
keys alt+d a
focus "データ入力"
keys Tab Tab Tab Tab Tab space
shot input_data_generated "データ入力"
keys Escape
focus "Velkora"
keys alt+e d
focus "Velkora"
keys alt+d c
focus "データ入力"
shot input_data_change "データ入力"
keys Tab Tab Tab Tab Return
focus "Velkora"
keys alt+d d
focus "データの削除"
shot delet_data "データの削除"
keys Return
focus "Velkora"
keys alt+v
shot box_version "Velkora"
keys Return
focus "Velkora"
keys alt+e c
shot box_caution "Caution!"
keys Tab Return
focus "Velkora"
keys alt+d e
sleep 2
shot file_dialog_save "$(xdotool getwindowfocus getwindowname)"
keys Escape
focus "Velkora"
printf 'a,b,c\n' >"$work/in.csv"
keys alt+d i
sleep 2
shot file_dialog_open "$(xdotool getwindowfocus getwindowname)"
keys ctrl+a
typed "$(file_name "$work/in.csv")"
keys Return
shot box_csv_replace "CSV入力"
keys Tab Return
focus "Velkora"
shot main_imported "Velkora"
# Another program's export, against the book: one login there already, one
# with another password, one untitled, two rows the book cannot take.
{
  echo '"Group","Title","Username","Password","URL","Notes"'
  echo '"P","メール","yamada@example.jp","ソ十表-2027","https://mail.example.jp/",""'
  echo '"P","銀行","山田太郎","kakeibo#42","https://bank.example.jp/",""'
  echo '"P","アマゾン","yamada@example.jp","amazon-pw","https://www.amazon.co.jp/",""'
  echo '"P","","nobody","untitled-pw","https://nas.example.com:8443/","回復コード: 1234-5678"'
  echo '"P","社内システム","worker","long-one-〜","https://intranet.example.com",""'
  echo '"P","株式会社サンプル商事 オンラインバンキング","sample","pw","",""'
} >"$work/export.csv"
keys alt+d i
choose_file "$(file_name "$work/export.csv")"
shot box_csv_is_export "CSV入力"
keys Return
focus "ほかのソフトから取り込み"
shot import_preview "ほかのソフトから取り込み"
keys Tab Return
sleep 1
shot box_import_done "Velkora"
keys Return
focus "Velkora"
keys alt+d a
focus "データ入力"
typed "0123456789012345678901234567890123456789X"
keys Tab Tab Tab Return
shot box_too_long "Velkora"
keys Return
focus "データ入力"
keys Escape
focus "Velkora"
keys alt+e f
shot convert_to_strong "データファイルの形式"
keys Tab Return
focus "データ管理用パスワード"
typed "secret"
keys Return
no_window "データファイルの形式"
sleep 2  # the box after the key's derivation; an Enter on the grid would open データ変更
focus "Velkora"
keys Return
focus "Velkora"
keys alt+e f
shot convert_to_classic "データファイルの形式"
keys Escape
focus "Velkora"
keys alt+e a
focus "自動ロックの設定"
shot lock_settings "自動ロックの設定"
keys Escape
focus "Velkora"
keys ctrl+l
focus "データ管理用パスワード"
shot prompt_locked "データ管理用パスワード"
quit
rm -rf "$work"
