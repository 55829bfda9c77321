// Message boxes: ShowMessage, the application's MessageBox and its display of
// an exception. All three are modal to the program, centred on the screen
// and carry the application title as caption unless a caption is given. The
// application title comes from the program file's name: the name before its
// first full stop, every letter after the first in lower case ("VELKORA.EXE"
// -> "Velkora"). Texts are UTF-8. Main thread only.
#pragma once

#include <exception>
#include <string_view>

// Where <windows.h> came first, MessageBox is its macro; here it is ours.
#undef MessageBox

namespace velkora {

// Whether OK of a question may cost the user something (a book anyone can
// open, entries replaced, changes dropped): then Enter answers キャンセル and
// keeps what is.
enum class question { plain, risky };

// One OK button, no icon.
void ShowMessage(std::string_view text);
// OK and "キャンセル", no icon, OK the default unless the question is risky;
// Escape answers キャンセル. True when the answer is OK.
bool MessageBox(std::string_view text, std::string_view caption = {}, question q = question::plain);
// The text with a full stop appended when its last character sorts after
// '.', with the error icon and one OK; returns when acknowledged.
void ShowException(std::string_view what);
void ShowException(const std::exception& error);  // what() as CP932

}  // namespace velkora
