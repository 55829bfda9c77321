#include "ui/platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/platform/text.h"

namespace velkora {

void set_clipboard_text(std::string_view cp932_text) {
  QGuiApplication::clipboard()->setText(from_cp932(cp932_text));
}

QString clipboard_text() { return QGuiApplication::clipboard()->text(); }

}  // namespace velkora
