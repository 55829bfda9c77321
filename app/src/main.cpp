// The velkora program: no arguments are read, no settings, exit code 0.
#include "ui/application.h"

int main(int argc, char** argv) { return velkora::run_program(argc, argv); }
