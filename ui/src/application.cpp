#include "ui/application.h"

#include <memory>

#include "ui/main.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/form.h"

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

}  // namespace

application::application(int& argc, char** argv) : QApplication(argc, argv) {}

bool application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  shown_on_failure([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

void initialize_application() {
  install_form_font();
  install_message_display();
}

Tmain_form* create_main_form() {
  auto* form = new Tmain_form();
  shown_on_failure([form] { form->FormCreate(); });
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
