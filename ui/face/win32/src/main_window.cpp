#include <map>
#include <utility>

#include "face_internal.h"
#include "ui/win32/system_calls.h"
#include "ui/win32/win32_windows.h"
#include "wide.h"

namespace velkora {

struct main_frame::menus {
  HMENU bar = nullptr;
  std::unique_ptr<menu_bar> bar_menu;
  std::vector<std::unique_ptr<menu>> menus;
  std::vector<std::unique_ptr<menu_item>> items;
  std::map<unsigned, std::function<void()>> commands;
  unsigned next_id = 100;

  menu_item* add(HMENU owner, UINT flags, std::string_view caption, std::function<void()> fn) {
    const unsigned id = next_id++;
    AppendMenuW(owner, flags, id, widen(caption).c_str());
    commands[id] = std::move(fn);
    items.push_back(std::make_unique<menu_item>(owner, id));
    return items.back().get();
  }
};

main_frame::main_frame(main_window& owner) : top_window(nullptr), owner_(owner), menus_(std::make_unique<menus>()) {}

main_frame::~main_frame() = default;

widget* main_frame::client() { return &owner_; }

void main_frame::resized() {
  if (owner_.on_resize) owner_.on_resize();
}

menu_bar* main_frame::main_menu() {
  if (!menus_->bar) {
    menus_->bar = CreateMenu();
    SetMenu(handle(), menus_->bar);
    menus_->bar_menu = std::make_unique<menu_bar>(menus_->bar);
  }
  return menus_->bar_menu.get();
}

menu* main_frame::add_menu(std::string_view caption) {
  main_menu();
  HMENU popup = CreatePopupMenu();
  AppendMenuW(menus_->bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), widen(caption).c_str());
  DrawMenuBar(handle());
  menus_->menus.push_back(std::make_unique<menu>(popup));
  return menus_->menus.back().get();
}

menu_item* main_frame::add_item(menu* m, std::string_view caption, std::function<void()> fn) {
  return menus_->add(m->handle(), MF_STRING, caption, std::move(fn));
}

menu_item* main_frame::add_top_item(std::string_view caption, std::function<void()> fn) {
  main_menu();
  menu_item* item = menus_->add(menus_->bar, MF_STRING, caption, std::move(fn));
  DrawMenuBar(handle());
  return item;
}

void main_frame::show_window() {
  ShowWindow(handle(), SW_SHOW);
  UpdateWindow(handle());
}

void main_frame::build_after_first_window(std::function<void()> fn) { pending_build_ = std::move(fn); }

void main_frame::finish_build() {
  if (handle()) KillTimer(handle(), owner_build_timer);
  if (pending_build_) std::exchange(pending_build_, nullptr)();
}

bool main_frame::message(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) {
  switch (message) {
    case WM_COMMAND:
      if (!lparam && HIWORD(wparam) == 0) {
        auto found = menus_->commands.find(LOWORD(wparam));
        if (found != menus_->commands.end() && found->second) found->second();
        result = 0;
        return true;
      }
      break;
    case WM_CLOSE:
      if (!owner_.on_close_query || owner_.on_close_query()) DestroyWindow(handle());
      result = 0;
      return true;
    case WM_QUERYENDSESSION: {
      // No question here: Windows would cover it with a screen of its own
      // and offer to end the program unanswered. The reason goes on that
      // screen instead.
      const std::string reason = owner_.on_session_end_query ? owner_.on_session_end_query() : std::string();
      face_system_calls().block_shutdown(handle(), reason);
      result = reason.empty();
      return true;
    }
    case WM_ENDSESSION:
      if (!wparam) face_system_calls().block_shutdown(handle(), {});  // the session goes on
      result = 0;
      return true;
    case WM_DESTROY:
      PostQuitMessage(0);
      result = 0;
      return true;
    case WM_TIMER:
      if (wparam != owner_build_timer) break;
      finish_build();
      result = 0;
      return true;
    default:
      break;
  }
  return top_window::message(message, wparam, lparam, result);
}

void set_item_caption(menu_item& item, std::string_view caption) {
  std::wstring text = widen(caption);
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = text.data();
  SetMenuItemInfoW(item.owner(), item.id(), FALSE, &info);
}

void set_item_enabled(menu_item& item, bool enabled) {
  EnableMenuItem(item.owner(), item.id(), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Posted, so that it is asked from the loop, as the close box is.
void main_frame::close_window() {
  if (handle()) PostMessageW(handle(), WM_CLOSE, 0, 0);
}

void main_frame::add_shortcut(char letter, std::function<void()> fn) {
  if (letter >= 'A' && letter <= 'Z') shortcuts_[letter - 'A'] = std::move(fn);
}

bool main_frame::run_shortcut(unsigned key) {
  if (key < 'A' || key > 'Z' || !shortcuts_[key - 'A'] || GetKeyState(VK_MENU) < 0) return false;
  shortcuts_[key - 'A']();
  return true;
}

}  // namespace velkora

// Written once for both faces, over the definitions above.
#include "main_window_members.h"
