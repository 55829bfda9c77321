// The save and open file dialogs of the main window. Neither asks before
// replacing an existing file, the open dialog accepts the name of a file
// that does not exist, and neither promises to keep the current directory:
// callers that depend on it record and restore it themselves.
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QFileDialog;
class QWidget;

namespace velkora {

enum class file_dialog_kind { save, open };

// Room for the detail columns beside the folder list without cutting any.
inline constexpr QSize file_dialog_size{760, 420};

// The dialog as execute() shows it: no title of ours, so the caption is the
// one Qt supplies ("名前を付けて保存" / "開く" with Qt's Japanese translation).
// Sizes and dates are written the Japanese way ("695 バイト",
// "2026/12/15 16:25") whatever the desktop's locale; type names follow the
// default locale, which initialize_application makes Japanese. The detail
// columns widen to their contents; the dialog opens at file_dialog_size.
std::unique_ptr<QFileDialog> make_file_dialog(QWidget* owner, file_dialog_kind kind);

class file_dialog {
 public:
  file_dialog(QWidget* owner, file_dialog_kind kind) : owner_(owner), kind_(kind) {}

  // Runs the dialog modally: the chosen absolute path as the file system
  // spells it (the file is opened by these bytes), or empty when the user
  // cancelled.
  std::string execute();

 private:
  QString chosen();

  QWidget* owner_;
  file_dialog_kind kind_;
};

// A path execute() gave, as UTF-8 for a message.
std::string path_text(std::string_view path);

// Test seam: while installed, execute() calls the stand-in instead of showing
// a dialog and returns what it returns (it may also change the current
// directory, as a real dialog may). Returns the previous stand-in.
using file_dialog_stand_in = std::function<QString(file_dialog_kind)>;
file_dialog_stand_in set_file_dialog_stand_in(file_dialog_stand_in stand_in);

}  // namespace velkora
