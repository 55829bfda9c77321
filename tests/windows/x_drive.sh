# What the scripts that drive the real program share: an Xvfb of their own
# (started by start_display), windows found by their exact title, keys,
# typing, the clipboard and the book's entries read by the Linux store.
# Sourced; a script that has its own book tool and work folder sets
# book_tool (the Linux store's test tool) and work first, the others call
# enter_work_folder.

# xdotool reads window titles in the locale's character set: the Japanese
# ones need a UTF-8 locale, which a machine with none set does not give.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

# Takes BOOK_TOOL and WORK_DIR, empties WORK_DIR and enters WORK_DIR/book,
# where the program starts. Ends the script when there is no book tool.
enter_work_folder() {
  book_tool=$(realpath "$1")
  work=$(realpath -m "$2")
  need_book_tool
  rm -rf "$work"
  mkdir -p "$work/book"
  cd "$work/book"
  # The Linux program's settings in a profile of the run's own.
  export XDG_CONFIG_HOME="$work/config"
}

need_book_tool() {
  [ -x "$book_tool" ] || {
    echo "no Linux build: $book_tool is missing"
    exit 0
  }
}

fail() {
  echo "$(basename "$0"): $*" >&2
  if [ -s "$work/program.log" ]; then
    echo "the program's last output:" >&2
    tail -20 "$work/program.log" >&2
  fi
  exit 1
}
step() { echo "== $*"; }

# An X server of our own; its number is the first free one it finds. The
# program started by start_program and the server end with the script.
start_display() {
  exec 5< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  read -r -t 10 display <&5 || fail "Xvfb did not start (scripts/setup.sh installs xvfb)"
  export DISPLAY=":$display"
  program_pid=
  trap cleanup EXIT
}
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  # A Windows program under Wine outlives the script that started it.
  [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
start_program() {
  "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
}

# The window whose title is exactly $1, waited for (60 s: the first start
# under Wine makes its prefix).
window() {
  local id
  for _ in $(seq 600); do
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
focus() {
  local id
  id=$(window "$1") || exit 1
  xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
  sleep 0.3
}
keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
typed() { xdotool type --delay 40 "$1"; sleep 0.2; }
# Clicks body cell (column $2, row $3) of the grid in the window titled $1.
# GRID_ROW1_Y is the middle of body row 1 from the window's top, which the
# frame and the menu bar of each program set; the columns are the design's.
click_cell() {
  local id
  id=$(window "$1") || exit 1
  xdotool mousemove --window "$id" $((30 + $2 * 142)) $((${GRID_ROW1_Y:-81} + ($3 - 1) * 20)) click 1
  sleep 0.3
}
# In a new book whose phrase $1 was typed at start, adds the entry $2 $3 $4
# (target, ID, password): the format is asked for (the classic one chosen,
# or the strong one when $5 is "strong") and the phrase once more before the
# save.
add_to_new_book() {
  focus "Velkora"
  keys alt+d a
  focus "データ入力"
  typed "$2"
  keys Tab
  typed "$3"
  keys Tab
  typed "$4"
  keys Tab Return
  focus "新しいデータファイルの形式"
  if [ "${5:-classic}" = strong ]; then keys Return; else keys Tab Return; fi
  focus "データ管理用パスワード"
  typed "$1"
  keys Return
  no_window "データ管理用パスワード"
  wait_for_file "$([ "${5:-classic}" = strong ] && echo ReZodiz.vkb || echo ReZodiz.dat)"
}
# Waits (10 s at most) until the book file $1 is there: the key of a strong
# phrase takes its time before the save.
wait_for_file() {
  for _ in $(seq 100); do
    [ -e "$1" ] && return
    sleep 0.1
  done
  fail "no $1 was written"
}
# Exports the book through 「CSV出力」 and its save dialog to the file $1.
export_csv() {
  focus "Velkora"
  keys alt+d e
  choose_file "$(file_name "$1")"
  sleep 1
  [ -f "$1" ] || fail "no CSV file was written"
}
# A digest of the status line's pixels: the strip at the bottom of the
# window titled $1 (its frame, where the program draws one, stays below).
status_line() {
  local id height
  id=$(window "$1") || exit 1
  height=$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^HEIGHT=//p')
  import -window "$id" -crop "300x14+8+$((height - ${STATUS_FROM_BOTTOM:-17}))" +repage rgb:- | md5sum
}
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
# A path as the program's file dialog takes it: with WINDOWS_PATHS set, as
# Wine shows the Unix root, drive Z:.
file_name() {
  if [ -n "${WINDOWS_PATHS:-}" ]; then
    local path=$1
    echo "Z:${path//\//\\}"
  else
    echo "$1"
  fi
}
# Types a path into a file dialog, whatever its own language.
choose_file() {
  sleep 1
  keys ctrl+a
  typed "$1"
  keys Return
}

