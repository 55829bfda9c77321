// The program's start: create main_form (start-up and unlock run inside),
// show it, run the message loop. An exception that escapes start-up is shown
// and the process ends. Exit code 0.
#pragma once

#include <functional>

#include "ui/platform/application.h"

namespace velkora {

class Tmain_form;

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
