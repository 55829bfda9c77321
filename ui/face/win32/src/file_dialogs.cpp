#include "ui/platform/file_dialogs.h"

#include <utility>

#include "box_on_screen.h"
#include "ui/platform/test_seams.h"
#include "ui/win32/win32_controls.h"
#include "wide.h"

// These need <windows.h> first.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

namespace velkora {
namespace {

// The common dialogs' library is loaded the first time a dialog is shown:
// linked in, it would bring the shell's libraries into every start.
// Only from the system folder, never one beside the program.
void (*common_dialogs(const char* function))() {
  static const HMODULE library = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return library ? reinterpret_cast<void (*)()>(GetProcAddress(library, function)) : nullptr;
}

file_dialog_stand_in& current_stand_in() {
  static file_dialog_stand_in stand_in;
  return stand_in;
}

constexpr DWORD path_room = 32768;  // the longest path Windows takes

// No filter, shown as one all-files entry as the Qt face shows it, in the
// words and pattern Windows' own programs use.
constexpr wchar_t all_files[] = L"すべてのファイル (*.*)\0*.*\0";

}  // namespace

std::string file_dialog::execute() {
  if (auto& stand_in = current_stand_in()) return stand_in(kind_);
  std::wstring path(path_room, L'\0');
  OPENFILENAMEW request{};
  request.lStructSize = sizeof request;
  const window_object* owner = win32_parent(owner_);
  request.hwndOwner = owner && owner->handle() ? GetAncestor(owner->handle(), GA_ROOT) : nullptr;
  request.lpstrFile = path.data();
  request.nMaxFile = path_room;
  request.lpstrFilter = all_files;
  // No overwrite question, no must-exist check; the folder may change.
  request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  using dialog_function = BOOL(WINAPI*)(LPOPENFILENAMEW);
  const auto run = reinterpret_cast<dialog_function>(
      common_dialogs(kind_ == file_dialog_kind::save ? "GetSaveFileNameW" : "GetOpenFileNameW"));
  const box_on_screen shown;
  const BOOL chosen = run && run(&request);
  if (!chosen) return {};
  path.resize(wcslen(path.c_str()));
  return narrow(path);
}

file_dialog_stand_in set_file_dialog_stand_in(file_dialog_stand_in stand_in) {
  return std::exchange(current_stand_in(), std::move(stand_in));
}

// On Windows it is UTF-8 already.
std::string path_text(std::string_view path) { return std::string(path); }

}  // namespace velkora
