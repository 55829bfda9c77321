// The main window, Win32 face: form.h holds it beside the modal form, as
// both are top-level windows of the face's own class.
#pragma once

#include "ui/platform/form.h"
