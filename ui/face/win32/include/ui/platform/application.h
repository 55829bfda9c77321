// The program's start and message loop on Windows.
#pragma once

namespace velkora {

// Once, before the first window: per-monitor dpi awareness (where the
// manifest did not declare it) and the common controls.
void initialize_face();

// Runs the messages of every window, with the forms' keyboard rules, until
// the main window closes; returns the exit code.
int run_message_loop();

// Runs the messages waiting now and returns (for tests).
void process_messages();

// The program's application object: what the forms' start needs of it.
class application {
 public:
  application(int& argc, char** argv) {
    (void)argc;
    (void)argv;
  }
  // Runs the message loop until the main window closes.
  void run() { run_message_loop(); }
};

// The face, and the store's failure messages shown in a message box; once,
// before the first window.
void initialize_application();

}  // namespace velkora
