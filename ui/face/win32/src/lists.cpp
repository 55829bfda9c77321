#include <utility>

#include "face_internal.h"
#include "ui/platform/check_list.h"
#include "ui/platform/choice_box.h"
#include "wide.h"

// These need <windows.h> first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>
// clang-format on

namespace velkora {

choice_box::choice_box(window_object* parent, design_rect rect) : window_object(parent) {
  HWND window = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                0, 0, 0, 0, parent->handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  bind_widget(window, *this, true);
  adopt(window, rect);
}

void choice_box::command(unsigned code) {
  if (code == CBN_SELCHANGE && on_choice) on_choice();
}

choice_box* make_choice_box(widget* parent, design_rect place, const std::vector<std::string>& items) {
  auto* c = new choice_box(win32_parent(parent), place);
  set_choice_items(*c, items, 0);
  return c;
}

void set_choice_items(choice_box& c, const std::vector<std::string>& items, int index) {
  SendMessageW(c.handle(), CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    const std::wstring text = widen(item);
    SendMessageW(c.handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  set_choice_index(c, index);
}

int choice_index(const choice_box& c) { return static_cast<int>(SendMessageW(c.handle(), CB_GETCURSEL, 0, 0)); }

void set_choice_index(choice_box& c, int index) {
  SendMessageW(c.handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void on_choice(choice_box& c, std::function<void()> action) { c.on_choice = std::move(action); }

check_list::check_list(window_object* parent, design_rect rect, std::vector<int> widths)
    : window_object(parent), widths_(std::move(widths)) {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)registered;
  HWND window = CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, 0, 0, 0,
      0, parent->handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  bind_widget(window, *this, true);
  ListView_SetExtendedListViewStyle(window, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  adopt(window, rect);
}

void check_list::set_widths() {
  for (std::size_t i = 0; i < widths_.size(); ++i)
    ListView_SetColumnWidth(handle(), static_cast<int>(i), scale_design(widths_[i], dpi()));
}

void check_list::dpi_changed() {
  window_object::dpi_changed();
  set_widths();
}

void check_list::toggle(int row) {
  ListView_SetCheckState(handle(), row, !ListView_GetCheckState(handle(), row));
  if (on_check) on_check();
}

bool check_list::filter(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) {
  HWND window = handle();
  if (message == WM_KEYDOWN && wparam == VK_SPACE) {
    const int focused = ListView_GetNextItem(window, -1, LVNI_FOCUSED);
    if (focused >= 0) toggle(focused);
    result = 0;
    return true;
  }
  if (message == WM_CHAR && wparam == L' ') {
    result = 0;
    return true;
  }
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    LVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    if (ListView_HitTest(window, &hit) < 0) return false;
    // The box sits left of the item's icon; a full-row list reports the
    // whole row as on the item, the box included.
    RECT icon{};
    ListView_GetItemRect(window, hit.iItem, &icon, LVIR_ICON);
    if (hit.pt.x >= icon.left) return false;
    SetFocus(window);
    ListView_SetItemState(window, hit.iItem, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    toggle(hit.iItem);
    result = 0;
    return true;
  }
  return false;
}

check_list* make_check_list(widget* parent, design_rect place, const std::vector<list_column>& columns) {
  std::vector<int> widths;
  for (const list_column& c : columns) widths.push_back(c.width);
  auto* l = new check_list(win32_parent(parent), place, widths);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::wstring title = widen(columns[i].title);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = title.data();
    column.cx = scale_design(columns[i].width, l->dpi());
    ListView_InsertColumn(l->handle(), static_cast<int>(i), &column);
  }
  return l;
}

void set_list_rows(check_list& l, const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& checked) {
  HWND window = l.handle();
  ListView_DeleteAllItems(window);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      std::wstring text = widen(rows[r][c]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(r);
      item.iSubItem = static_cast<int>(c);
      item.pszText = text.data();
      if (c == 0)
        ListView_InsertItem(window, &item);
      else
        ListView_SetItem(window, &item);
    }
    ListView_SetCheckState(window, static_cast<int>(r), r < checked.size() && checked[r]);
  }
  if (!rows.empty()) ListView_SetItemState(window, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

int list_row_count(const check_list& l) { return ListView_GetItemCount(l.handle()); }

bool row_checked(const check_list& l, int row) { return ListView_GetCheckState(l.handle(), row) != FALSE; }

void on_check(check_list& l, std::function<void()> action) { l.on_check = std::move(action); }

}  // namespace velkora
