#include "ui/platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "ui/platform/text.h"

namespace velkora {

void set_clipboard_text(std::string_view cp932_text) {
  auto* data = new QMimeData;
  data->setText(from_cp932(cp932_text));
  // Clipboard history managers leave values marked so out of their history.
  data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
  QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it
}

QString clipboard_text() { return QGuiApplication::clipboard()->text(); }

}  // namespace velkora
