#!/usr/bin/env bash
# The store and the reader written from the document read each other's
# strong books, entries and pass phrases in Japanese included.
# Usage: documented_reader.sh BOOK_CODEC WORK_DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
codec=$1
work=$2
if ! python3 -c 'import cryptography' 2>/dev/null; then
  echo "skipped: no python3-cryptography for the documented reader"
  exit 0
fi
rm -rf "$work" && mkdir -p "$work" && cd "$work"
printf 'アマゾン\tyamada@example.jp\tソ十表-2026\nBank €\tbob\tp@ss, "w0rd"\n\t\t\n😀\tä\t\\~\n' >rows
phrase="開けゴマ open"
"$codec" write "$phrase" <rows >ours.vkb
python3 "$here/documented_reader.py" read "$phrase" <ours.vkb >read_by_reader
cmp rows read_by_reader || { echo "the documented reader read other rows"; exit 1; }
python3 "$here/documented_reader.py" write "$phrase" <rows >theirs.vkb
"$codec" read "$phrase" <theirs.vkb >read_by_store
cmp rows read_by_store || { echo "the store read other rows from the documented writer's book"; exit 1; }
rc=0
"$codec" read "other" <theirs.vkb >/dev/null || rc=$?
[ "$rc" -eq 1 ] || { echo "a wrong phrase gave $rc, not 1"; exit 1; }
echo "the document and the store agree"
