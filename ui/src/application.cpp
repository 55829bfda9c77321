#include "ui/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "main_start.h"
#include "store/messages.h"
#include "ui/main.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/form.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

// Runs the step, showing an exception that escapes it. True when none did.
template <typename Step>
bool shown_on_failure(Step step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(QStringLiteral("Unknown exception"));
  }
  return false;
}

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

application::application(int& argc, char** argv) : QApplication(argc, argv) {}

bool application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  shown_on_failure([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

void initialize_application() {
  install_qt_translation();
  install_japanese_locale();
  install_form_font();
  install_message_display();
}

Tmain_form* create_main_form() {
  auto* form = new_main_form_built_after_first_prompt();
  make_next_prompt_controls_once_mapped(true);
  shown_on_failure([form] { form->FormCreate(); });
  make_next_prompt_controls_once_mapped(false);  // in case no prompt was made
  finish_main_form(*form);
  return form;
}

int run_program(int& argc, char** argv, const start_hooks& hooks) {
  application app(argc, argv);
  std::unique_ptr<Tmain_form> form;
  shown_on_failure([&] {
    initialize_application();
    if (hooks.before_create) hooks.before_create();
    form.reset(create_main_form());
    form->show();
    if (hooks.after_show) hooks.after_show(*form);
    app.exec();
  });
  return 0;
}

}  // namespace velkora
