#include <windows.h>

#include "box_on_screen.h"
#include "ui/platform/cp932_codec.h"
#include "ui/win32/win32_dialogs.h"
#include "wide.h"

// <windows.h>, included after dialogs.h, maps MessageBox to MessageBoxW.
#undef MessageBox

namespace velkora {
namespace {

box_answers*& current_answers() {
  static box_answers* answers = nullptr;
  return answers;
}

// Shows the box modally, or records and answers it while a test hook lives.
bool ask(box_kind kind, std::string_view text, std::string_view caption) {
  if (box_answers* answers = current_answers()) {
    answers->asked.push_back({kind, std::string(text), std::string(caption)});
    if (answers->answers.empty()) return true;
    const bool ok = answers->answers.front();
    answers->answers.pop_front();
    return ok;
  }
  // No owner and task modal: centred on the screen, every window of the
  // program disabled while it shows. Windows then activates whatever it
  // finds, often nothing: the window and control the user was in get the
  // keyboard back.
  HWND active = GetActiveWindow(), focus = GetFocus();
  const box_on_screen shown;
  const bool ok = MessageBoxW(nullptr, widen(text).c_str(), widen(caption).c_str(), box_style(kind)) == IDOK;
  if (IsWindow(active) && IsWindowEnabled(active)) {
    SetActiveWindow(active);
    if (IsWindow(focus) && IsChild(active, focus)) SetFocus(focus);
  }
  return ok;
}

}  // namespace

std::string title_from_program_path(std::string_view path) {
  const std::size_t folder_end = path.find_last_of("\\/");
  std::string_view name = folder_end == std::string_view::npos ? path : path.substr(folder_end + 1);
  name = name.substr(0, name.find('.'));
  std::wstring title = widen(name);
  if (title.size() > 1) CharLowerBuffW(title.data() + 1, static_cast<DWORD>(title.size() - 1));
  return narrow(title);
}

std::string application_title() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // cut off: try a larger buffer
  }
  return title_from_program_path(narrow(path));
}

std::string exception_text(std::string_view what) {
  if (!what.empty() && static_cast<unsigned char>(what.back()) > '.') return std::string(what) + '.';
  return std::string(what);
}

unsigned box_style(box_kind kind) {
  const unsigned common = MB_TASKMODAL | MB_SETFOREGROUND;
  switch (kind) {
    case box_kind::ok_cancel:
      return common | MB_OKCANCEL | MB_DEFBUTTON1;
    case box_kind::ok_cancel_risky:
      return common | MB_OKCANCEL | MB_DEFBUTTON2;
    case box_kind::exception:
      return common | MB_OK | MB_ICONERROR;
    case box_kind::message:
      break;
  }
  return common | MB_OK;
}

void ShowMessage(std::string_view text) { ask(box_kind::message, text, application_title()); }

bool MessageBox(std::string_view text, std::string_view caption, question q) {
  const box_kind kind = q == question::risky ? box_kind::ok_cancel_risky : box_kind::ok_cancel;
  return ask(kind, text, caption.empty() ? application_title() : std::string(caption));
}

void ShowException(std::string_view what) { ask(box_kind::exception, exception_text(what), application_title()); }

void ShowException(const std::exception& error) { ShowException(cp932_to_utf8(error.what(), undecodable::replace)); }

box_answers::box_answers() { current_answers() = this; }
box_answers::~box_answers() { current_answers() = nullptr; }

}  // namespace velkora
