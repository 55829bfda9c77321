// The velkora program: no arguments are read, no settings, exit code 0.
#include "store/process_guard.h"
#include "ui/application.h"

int main(int argc, char** argv) {
  velkora::protect_process_secrets();
  return velkora::run_program(argc, argv);
}
