// The message boxes of ui/platform/dialogs.h as the system's MessageBoxW:
// task modal, the buttons the system's own, named in its display language.
// The face's own header: the forms cannot include it.
#pragma once

#include <string>
#include <string_view>

#include "ui/platform/dialogs.h"
#include "ui/platform/test_seams.h"

namespace velkora {

// The program file's name without folder, cut at its first full stop, every
// letter after the first in lower case ("C:\\x\\VELKORA.EXE" -> "Velkora").
// Both '\\' and '/' end a folder name.
std::string title_from_program_path(std::string_view path);
// title_from_program_path of the running program's file.
std::string application_title();

// The text with a full stop appended when its last character sorts after
// '.' (an empty text stays empty).
std::string exception_text(std::string_view what);

// The MessageBoxW style of each kind (box_kind in ui/platform/test_seams.h).
unsigned box_style(box_kind kind);

}  // namespace velkora
