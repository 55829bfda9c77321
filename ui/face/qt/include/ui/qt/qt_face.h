// Every header of the Qt face's own and the test seams, for its tests.
#pragma once

#include "ui/platform/application.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/form.h"
#include "ui/platform/main_window.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/test_seams.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_string_grid.h"
#include "ui/qt/qt_windows.h"
