// The application object, Qt face. An exception that reaches the message
// loop is shown with ShowException and the program goes on. Only a fresh
// press of Enter, Space or Esc reaches a window: a held key's repeats, in
// whatever window they land, are dropped (src/fresh_keys.h).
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
