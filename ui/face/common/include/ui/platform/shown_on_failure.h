// Runs a step of the program, showing an exception that escapes it.
#pragma once

#include <exception>

#include "ui/platform/dialogs.h"

namespace velkora {

// True when no exception escaped the step.
template <typename Step>
bool shown_on_failure(Step step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException("Unknown exception");
  }
  return false;
}

}  // namespace velkora
