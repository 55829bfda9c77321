// The application object, Qt face. An exception that reaches the message
// loop is shown with ShowException and the program goes on.
#pragma once

#include <QApplication>

namespace velkora {

class application : public QApplication {
 public:
  application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Runs the message loop until the last window closes.
  void run() { exec(); }
};

// Qt's Japanese translation where installed, Japanese conventions for the
// default locale, font, message display and other process-wide set-up, once
// the application object exists.
void initialize_application();

}  // namespace velkora
