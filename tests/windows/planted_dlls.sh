#!/usr/bin/env bash
# Plants a marker DLL beside a copy of the Windows program under the name of
# every DLL it must not take from there: each DLL it imports that is not one
# of Windows' known DLLs (the import table as objdump reads it), and each DLL
# the sources load themselves (LoadLibraryExW). Wine is told to prefer a DLL
# it finds on the search path to its own (native first), as Windows does.
# Then the program is used where those DLLs come in: started, a book made
# and saved (random bytes for the temporary file's name), a CSV exported
# through the file dialog. No marker may appear.
#
# Usage: planted_dlls.sh BOOK_TOOL WORK_DIR OBJDUMP KNOWN_DLLS SOURCE_DIR MARKER_DLL WINE_GUI_RUN PREFIX PROGRAM.exe
set -euo pipefail
here=$(dirname "$(realpath "$0")")

objdump=$3 known_list=$(realpath "$4") sources=$(realpath "$5") marker=$(realpath "$6")
wine_gui_run=$(realpath "$7") prefix=$(realpath -m "$8") program=$(realpath "$9")
source "$here/x_drive.sh" "$1" "$2"

lower() { tr '[:upper:]' '[:lower:]'; }
known=$(grep -v '^#' "$known_list" | lower)
imported=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | lower)
loaded=$(grep -rhoE 'LoadLibraryExW\(L"[^"]+"' "$sources"/store "$sources"/ui "$sources"/app |
  sed -E 's/.*L"([^"]+)"/\1/' | lower)
planted=$( (grep -vxF -f <(sed 's/$/.dll/' <<<"$known") <<<"$imported" || true; echo "$loaded") | sort -u)
[ -n "$planted" ] || fail "nothing to plant"
echo "planted beside the program: $(echo $planted)"

cp "$program" velkora.exe
for dll in $planted; do cp "$marker" "$dll"; done
names=$(sed 's/\.dll$//' <<<"$planted" | paste -sd,)

none_taken() {
  local taken
  taken=$(cd "$work/book" && ls -- *.loaded 2>/dev/null | sed 's/\.loaded$//' | paste -sd' ') || true
  [ -z "$taken" ] || fail "$1: the program took from beside it: $taken"
}

start_display
step "start: the load-time imports"
VELKORA_DLL_OVERRIDES="$names=n,b" start_program "$wine_gui_run" "$prefix" "$work/book/velkora.exe"
focus "データ管理用パスワード"
none_taken "at start"

step "a book made and saved: random bytes"
typed "open sesame"
keys Return
focus "Velkora"
add_to_new_book "open sesame" bank bob pw1
none_taken "after a save"
expect_entries "open sesame" $'bank\tbob\tpw1'

step "a CSV exported through the file dialog: the common dialogs"
export_csv "$work/out.csv"
none_taken "after a file dialog"
step "none of the planted DLLs was taken"
