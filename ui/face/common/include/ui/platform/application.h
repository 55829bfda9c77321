// The application object the program's start makes first, and the message
// loop. An exception that reaches the loop is shown with ShowException and
// the program goes on. Only a fresh press of Enter, Space or Esc acts, in
// whatever window or box it lands: a held key's repeats are dropped.
#pragma once

#include <memory>

namespace velkora {

// What the face keeps for the application's life.
class face_application;

class application {
 public:
  // The Win32 face keeps the windows out of screen captures while it lives,
  // unless the command line allows them ("/allow-capture").
  application(int& argc, char** argv);
  ~application();
  application(const application&) = delete;
  application& operator=(const application&) = delete;

  // Runs the message loop until the main window closes.
  void run();

 private:
  std::unique_ptr<face_application> face_;
};

// Once the application object exists, before the first window: the form
// font, the store's failure messages shown in a message box, Japanese
// conventions (Qt's Japanese translation where installed, the default
// locale), per-monitor dpi and the common controls, whatever else the
// platform needs.
void initialize_application();

}  // namespace velkora
