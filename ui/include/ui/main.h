// The main window: the grid of entries, its buttons and menu, start-up with
// the unlock loop, and the process-wide view state.
//
// One Tmain_form lives from start to exit; main_form points at it. Handlers
// run on the main thread, one at a time; dialogs run nested modal loops.
// Controls are public so tests can drive them like a user.
#pragma once

#include <cstdint>

#include "ui/platform/controls.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/main_window.h"
#include "ui/platform/string_grid.h"

namespace velkora {

class Tmain_form : public main_window {
 public:
  Tmain_form();
  ~Tmain_form() override;

  // Start-up: empties the table, writes the header row, runs the unlock
  // loop, shows the table.
  void FormCreate();
  // Lays out buttons and grid for the current client size.
  void FormResize();

  void passwd_gridClick();
  void Show1Click();
  void ver_buttonClick();

  // Entry editing.
  void add_buttonClick();
  void change_buttonClick();
  void del_buttonClick();
  // Pass phrase change.
  void change_pass_buttonClick();
  // CSV export and import.
  void CSVE1Click();
  void CSVI1Click();
  // Adds the logins of another program's export, after a preview.
  void CSVO1Click();

  // The find field: the grid shows only the entries its text finds; Escape
  // empties it and goes back to the grid; Ctrl+F comes to it, its text
  // selected.
  void find_editChange();
  void find_editEscape();
  void FindClick();

  // Locks the book (ui/src/lock.h); Ctrl+L.
  void LockClick();
  // The idle lock's minutes, kept in the user's settings.
  void LockSettingsClick();

  // Asks before a list or a pass phrase change that is not in the data
  // file (a save failed or was refused) is dropped; false (Cancel) keeps
  // the window open.
  bool FormCloseQuery();

  widget* client = nullptr;  // the client area below the menu
  string_grid* passwd_grid = nullptr;
  button* add_button = nullptr;
  button* change_button = nullptr;
  button* del_button = nullptr;
  label* find_label = nullptr;
  edit* find_edit = nullptr;
  label* status_label = nullptr;  // under the grid: what the last command did
  file_dialog SaveDialog;
  file_dialog OpenDialog;

  menu_bar* MainMenu1 = nullptr;
  menu* File1 = nullptr;
  menu_item* N1 = nullptr;
  menu_item* C1 = nullptr;
  menu_item* D1 = nullptr;
  menu_item* CSVE1 = nullptr;
  menu_item* CSVI1 = nullptr;
  menu_item* CSVO1 = nullptr;
  menu* P1 = nullptr;
  menu_item* C2 = nullptr;
  menu_item* Show1 = nullptr;
  menu_item* F1 = nullptr;  // convert_open_book (ui/convert_book.h)
  menu_item* L1 = nullptr;  // 「ロック」
  menu_item* L2 = nullptr;  // 「自動ロックの設定」
  menu_item* V1 = nullptr;

 private:
  void create_menu();
  void create_controls();
};

// The one main form (null before it is created and after it is destroyed).
extern Tmain_form* main_form;

// 0 at start: passwords masked; 1: shown.
extern std::int32_t show_passwd;

// The grid's header row, one title per column; messages name fields by them.
inline constexpr const char* column_titles[3] = {"Target", "ID", "Passwd"};

// The text shown instead of every password while show_passwd is 0.
inline constexpr char password_mask[] = "**********";

// Refills main_form's grid from the entry table and show_passwd.
void show_data();

// When the unlock loop runs: at start-up closing the prompt tries the key in
// hand again; before the first save and after a lock it gives up, as Cancel
// does. After a lock the prompt says the book is locked.
enum class unlock_moment { start_up, before_save, after_lock };

// Asks for the pass phrase and tries it on the data file until it opens the
// file (the table is then the file's, shown before a save), there is none,
// the file is damaged, or the user gives up; a wrong pass phrase brings the
// prompt back. True when it ended on a pass phrase the user confirmed
// (data_key_confirmed).
bool unlock_loop(unlock_moment moment);

// The rule every command that saves follows after the user confirmed it and
// before the table changes, so that data is written only under a key the
// user chose: when data_key_confirmed() does not hold, runs the unlock loop:
// a data file that was not loaded is unlocked by its pass phrase and its
// entries become the table the command then changes (a wrong phrase asks
// again); with no data file the phrase typed becomes the new book's. A new
// book's phrase is then asked for a second time before its first save
// (new_book_key_confirmed in ui/src/new_pass_phrase.h). True at once when
// neither asks. False when a prompt was cancelled or closed: the command
// must change nothing. (The store's own checks before it replaces the file
// are in save_data.)
bool ready_to_save();

// Refills the grid from the table, then writes the table to the data file.
void show_and_save();

// Asks for a new pass phrase, typed twice (ask_new_pass_phrase in
// ui/src/new_pass_phrase.h). 1 when one was chosen and data_key derived from
// it under the book's constants (when the build that made the book could no
// longer open it under that phrase, the user is asked first, and declining
// counts as cancel); otherwise the modal result of the prompt left (-1 for
// its cancel button, 2 when closed otherwise) and data_key untouched.
int ask_pass_phrase();

}  // namespace velkora
