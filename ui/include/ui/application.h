// The application object and the program's start: create main_form (start-up
// and unlock run inside), show it, run the message loop. An exception that
// reaches the message loop is shown with ShowException and the program goes
// on; one that escapes start-up is shown and the process ends. Exit code 0.
#pragma once

#include <QApplication>
#include <functional>

namespace velkora {

class Tmain_form;

class application : public QApplication {
 public:
  application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Qt's Japanese translation where installed, Japanese conventions for the
// default locale, font, message display and other process-wide set-up, once
// the application object exists.
void initialize_application();

// Creates main_form and runs FormCreate, showing an exception that escapes
// it and going on.
Tmain_form* create_main_form();

// Hooks for a benchmark build of the program; the shipped program passes none.
struct start_hooks {
  std::function<void()> before_create;
  std::function<void(Tmain_form&)> after_show;
};

// The whole program; returns the exit code (0).
int run_program(int& argc, char** argv, const start_hooks& hooks = {});

}  // namespace velkora
