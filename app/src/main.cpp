// The velkora program: no settings, exit code 0. Of the arguments only the
// Windows face reads one, /allow-capture (ui/platform/application.h).
#include "store/process_guard.h"
#include "ui/application.h"

int main(int argc, char** argv) {
  velkora::protect_process_secrets();
  return velkora::run_program(argc, argv);
}
