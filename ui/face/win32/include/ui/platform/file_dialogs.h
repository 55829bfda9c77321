// The save and open file dialogs of the main window: the system's common
// dialogs. Neither asks before replacing an existing file, the open dialog
// accepts the name of a file that does not exist, and neither promises to
// keep the current directory: callers that depend on it record and restore
// it themselves. Captions are the system's ("名前を付けて保存" / "開く" on a
// Japanese Windows).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velkora {

class widget;

enum class file_dialog_kind { save, open };

class file_dialog {
 public:
  file_dialog(widget* owner, file_dialog_kind kind) : owner_(owner), kind_(kind) {}

  // Runs the dialog modally: the chosen absolute path as UTF-8, or empty
  // when the user cancelled.
  std::string execute();

 private:
  widget* owner_;
  file_dialog_kind kind_;
};

// The path as UTF-8 for a message: on Windows it is UTF-8 already.
inline std::string path_text(std::string_view path) { return std::string(path); }

// Test seam: while installed, execute() calls the stand-in instead of showing
// a dialog and returns what it returns. Returns the previous stand-in.
using file_dialog_stand_in = std::function<std::string(file_dialog_kind)>;
file_dialog_stand_in set_file_dialog_stand_in(file_dialog_stand_in stand_in);

}  // namespace velkora
