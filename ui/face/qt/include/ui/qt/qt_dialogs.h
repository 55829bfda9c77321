// The message boxes and file dialogs of ui/platform/dialogs.h and
// file_dialogs.h as Qt builds them. The face's own header: the forms cannot
// include it.
#pragma once

#include <QSize>
#include <QString>
#include <memory>

#include "ui/platform/file_dialogs.h"
#include "ui/platform/test_seams.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace velkora {

// The program file's name without folder, cut at its first full stop, every
// letter after the first in lower case ("VELKORA.bin" -> "Velkora").
QString title_from_program_path(const QString& path);
// title_from_program_path of the running program's file.
QString application_title();

// The text with a full stop appended when its last character sorts after
// '.' (an empty text stays empty).
QString exception_text(const QString& what);

// The box as shown (box_kind in ui/platform/test_seams.h).
std::unique_ptr<QMessageBox> make_box(box_kind kind, const QString& text, const QString& caption);

// Room for the detail columns beside the folder list without cutting any.
inline constexpr QSize file_dialog_size{760, 420};

// The dialog as execute() shows it: no title of ours, so the caption is the
// one Qt supplies ("名前を付けて保存" / "開く" with Qt's Japanese translation).
// Sizes and dates are written the Japanese way ("695 バイト",
// "2026/12/15 16:25") whatever the desktop's locale; type names follow the
// default locale, which initialize_application makes Japanese. The detail
// columns widen to their contents; the dialog opens at file_dialog_size.
std::unique_ptr<QFileDialog> make_file_dialog(QWidget* owner, file_dialog_kind kind);

}  // namespace velkora
