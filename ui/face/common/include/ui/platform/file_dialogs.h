// The save and open file dialogs of the main window. Neither asks before
// replacing an existing file, the open dialog accepts the name of a file
// that does not exist, and neither promises to keep the current directory:
// callers that depend on it record and restore it themselves. The captions
// are the platform's ("名前を付けて保存" / "開く" in Japanese).
#pragma once

#include <string>
#include <string_view>

namespace velkora {

class widget;

enum class file_dialog_kind { save, open };

class file_dialog {
 public:
  file_dialog(widget* owner, file_dialog_kind kind) : owner_(owner), kind_(kind) {}

  // Runs the dialog modally: the chosen absolute path in the store's
  // spelling (Linux: the file name's bytes; Windows: UTF-8), or empty when
  // the user cancelled.
  std::string execute();

 private:
  widget* owner_;
  file_dialog_kind kind_;
};

// A path execute() gave, as UTF-8 for a message.
std::string path_text(std::string_view path);

}  // namespace velkora
