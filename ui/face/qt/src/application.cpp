#include "ui/platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <utility>

#include "fresh_keys.h"
#include "store/messages.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/shown_on_failure.h"
#include "ui/platform/text.h"
#include "ui/qt/qt_windows.h"

namespace velkora {
namespace {

// Qt's own texts (file dialogs, edit menus, standard buttons) in Japanese like
// the rest of the interface, whatever the desktop's locale. Without the
// translation file they stay in English.
void install_qt_translation() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

// Whatever Qt writes by the default locale (the file dialogs' type names,
// say) follows Japanese conventions, as the rest of the interface does; the
// desktop's locale is often C or English.
void install_japanese_locale() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }

// The store's failure messages (CP932) reach the user in a message box.
void install_message_display() {
  set_message_display([](std::string_view cp932_text) { ShowMessage(from_cp932(cp932_text)); });
}

}  // namespace

// The QApplication, its exceptions shown.
class face_application : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    // A window hands its key events on to the focused widget: one judgement.
    static fresh_keys keys;
    static const QEvent* delivering = nullptr;
    if (event != delivering && !keys.fresh(*event)) return true;
    const QEvent* outer = std::exchange(delivering, event);
    bool handled = false;
    shown_on_failure([&] { handled = QApplication::notify(receiver, event); });
    delivering = outer;
    return handled;
  }
};

application::application(int& argc, char** argv) : face_(std::make_unique<face_application>(argc, argv)) {}

application::~application() = default;

// Until the last window closes.
void application::run() { face_->exec(); }

void initialize_application() {
  install_qt_translation();
  install_japanese_locale();
  install_form_font();
  install_message_display();
}

}  // namespace velkora
