// The system clipboard, as the grid uses it: the text of one cell.
#pragma once

#include <QString>
#include <string_view>

namespace velkora {

// Puts the CP932 text, converted to Unicode, on the clipboard, marked
// "x-kde-passwordManagerHint: secret" so that clipboard histories skip it.
void set_clipboard_text(std::string_view cp932_text);

// The clipboard's current text (for tests).
QString clipboard_text();

}  // namespace velkora
