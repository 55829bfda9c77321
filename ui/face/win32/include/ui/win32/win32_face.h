// Every header of the Win32 face's own and the test seams, for its tests.
#pragma once

#include "ui/platform/application.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/form.h"
#include "ui/platform/main_window.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/test_seams.h"
#include "ui/win32/system_calls.h"
#include "ui/win32/win32_application.h"
#include "ui/win32/win32_controls.h"
#include "ui/win32/win32_dialogs.h"
#include "ui/win32/win32_string_grid.h"
#include "ui/win32/win32_windows.h"
