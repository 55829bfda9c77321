#include <algorithm>

#include "face_internal.h"
#include "ui/win32/win32_string_grid.h"
#include "wide.h"

namespace velkora {
namespace {

const wchar_t grid_class[] = L"VelkoraGrid";
constexpr int default_col_width = 64;
constexpr int text_margin = 3;  // design pixels left of a cell's text
constexpr int border_grip = 3;  // pixels either side of a header border

const wchar_t* grid_window_class() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;  // a double click's second press is not a click
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = grid_class;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return grid_class;
}

bool down(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

string_grid::string_grid(window_object* parent, int col_count, int row_count) : window_object(parent) {
  widths_.assign(static_cast<std::size_t>(std::max(col_count, 1)), default_col_width);
  cells_.assign(static_cast<std::size_t>(std::max(row_count, 2)), std::vector<std::wstring>(widths_.size()));
  HWND window = CreateWindowExW(WS_EX_CLIENTEDGE, grid_window_class(), L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0,
                                parent->handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  bind_widget(window, *this, true);
  adopt(window, {0, 0, 0, 0});
  update_scroll_bar();
}

string_grid::~string_grid() {
  for (auto& row : cells_)
    for (auto& text : row) wipe(text);
}

void string_grid::set_row_count(int count) {
  count = std::max(count, 2);
  for (std::size_t r = static_cast<std::size_t>(count); r < cells_.size(); ++r)
    for (auto& text : cells_[r]) wipe(text);
  cells_.resize(static_cast<std::size_t>(count), std::vector<std::wstring>(widths_.size()));
  if (row_ >= count) row_ = count - 1;
  anchor_ = {col_, row_};
  update_scroll_bar();
  scroll_to(top_);
  redraw();
}

void string_grid::set_current(int col, int row) {
  move_current({std::clamp(col, 0, col_count() - 1), std::clamp(row, 1, row_count() - 1)}, true);
}

void string_grid::set_cell(int col, int row, std::string_view text) {
  std::wstring& cell = cells_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
  wipe(cell);
  cell = widen(text);
  redraw();
}

std::string string_grid::cell_text(int col, int row) const {
  return narrow(cells_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)));
}

void string_grid::set_col_width(int col, int width) {
  widths_.at(static_cast<std::size_t>(col)) = std::max(width, 0);
  update_scroll_bar();
  scroll_x_to(scroll_x_);
  redraw();
}

void string_grid::set_default_col_width(int width) {
  std::fill(widths_.begin(), widths_.end(), std::max(width, 0));
  update_scroll_bar();
  scroll_x_to(scroll_x_);
  redraw();
}

void string_grid::set_default_row_height(int height) {
  row_height_ = std::max(height, 1);
  update_scroll_bar();
  scroll_to(top_);
  redraw();
}

string_grid::cell_range string_grid::selection() const {
  return {std::min(col_, anchor_.col), std::min(row_, anchor_.row), std::max(col_, anchor_.col),
          std::max(row_, anchor_.row)};
}

int string_grid::header_px() const { return scale_design(row_height_, dpi()); }
int string_grid::row_px() const { return std::max(1, scale_design(row_height_, dpi())); }
int string_grid::col_px(int col) const { return scale_design(widths_[static_cast<std::size_t>(col)], dpi()); }

int string_grid::col_left_px(int col) const {
  int left = 0;
  for (int c = 0; c < col; ++c) left += col_px(c);
  return left;
}

int string_grid::client_width() const {
  RECT r{};
  GetClientRect(handle(), &r);
  return r.right;
}

int string_grid::page_rows() const {
  RECT r{};
  GetClientRect(handle(), &r);
  return std::max(1, static_cast<int>(r.bottom - header_px()) / row_px());
}

int string_grid::last_visible_body_row() const { return std::clamp(top_ + page_rows() - 1, top_, row_count() - 1); }

void string_grid::update_scroll_bar() {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 1;
  info.nMax = row_count() - 1;
  info.nPage = static_cast<UINT>(page_rows());
  info.nPos = top_;
  SetScrollInfo(handle(), SB_VERT, &info, TRUE);
  info.nMin = 0;
  info.nMax = col_left_px(col_count()) - 1;
  info.nPage = static_cast<UINT>(std::max(client_width(), 0));
  info.nPos = scroll_x_;
  SetScrollInfo(handle(), SB_HORZ, &info, TRUE);
}

void string_grid::scroll_x_to(int x) {
  x = std::clamp(x, 0, std::max(0, col_left_px(col_count()) - client_width()));
  if (x == scroll_x_) return;
  scroll_x_ = x;
  update_scroll_bar();
  redraw();
}

void string_grid::show_col(int col) {
  const int left = col_left_px(col), right = left + col_px(col);
  if (left < scroll_x_)
    scroll_x_to(left);
  else if (right > scroll_x_ + client_width())
    scroll_x_to(std::min(left, right - client_width()));
}

void string_grid::scroll_to(int top) {
  const int last_top = std::max(1, row_count() - page_rows());
  top = std::clamp(top, 1, last_top);
  if (top == top_) return;
  top_ = top;
  update_scroll_bar();
  redraw();
}

void string_grid::show_row(int row) {
  if (row < top_)
    scroll_to(row);
  else if (row > last_visible_body_row())
    scroll_to(row - page_rows() + 1);
}

void string_grid::place_current(cell_pos to, bool move_anchor_too) {
  col_ = to.col;
  row_ = to.row;
  if (move_anchor_too) anchor_ = to;
  redraw();
}

void string_grid::move_current(cell_pos to, bool move_anchor_too) {
  place_current(to, move_anchor_too);
  show_row(row_);
  show_col(col_);
}

void string_grid::move_anchor(cell_pos to) {
  anchor_ = to;
  redraw();
}

void string_grid::raise_click() {
  if (on_click) on_click();
}

void string_grid::redraw() {
  if (handle()) InvalidateRect(handle(), nullptr, FALSE);
}

string_grid::cell_pos string_grid::key_target(unsigned vk, bool ctrl) const {
  const int last_col = col_count() - 1;
  const int last_row = row_count() - 1;
  cell_pos to{col_, row_};
  switch (vk) {
    case VK_UP:
      to.row -= 1;
      break;
    case VK_DOWN:
      to.row += 1;
      break;
    case VK_LEFT:
      to.col = ctrl ? 0 : to.col - 1;
      break;
    case VK_RIGHT:
      to.col = ctrl ? last_col : to.col + 1;
      break;
    case VK_HOME:
      to = ctrl ? cell_pos{0, 1} : cell_pos{0, row_};
      break;
    case VK_END:
      to = ctrl ? cell_pos{last_col, last_row} : cell_pos{last_col, row_};
      break;
    case VK_PRIOR:
      to.row = ctrl ? top_ : to.row - page_rows();
      break;
    case VK_NEXT:
      to.row = ctrl ? last_visible_body_row() : to.row + page_rows();
      break;
    default:
      break;
  }
  return {std::clamp(to.col, 0, last_col), std::clamp(to.row, 1, last_row)};
}

bool string_grid::key(unsigned vk) {
  const bool ctrl = down(VK_CONTROL);
  if ((vk == VK_UP || vk == VK_DOWN) && ctrl) {
    scroll_to(top_ + (vk == VK_UP ? -1 : 1));
    return true;
  }
  switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: {
      const cell_pos to = key_target(vk, ctrl);
      if (to.col == col_ && to.row == row_) return true;
      move_current(to, !down(VK_SHIFT));
      raise_click();
      return true;
    }
    case VK_RETURN:
      if (ctrl || down(VK_SHIFT) || !on_open) return false;
      on_open();
      return true;
    case VK_DELETE:
      if (!on_delete) return false;
      on_delete();
      return true;
    default:
      return false;  // no typing search, no editing
  }
}

bool string_grid::body_cell_at(int x, int y, cell_pos& out) const {
  x += scroll_x_;
  if (y < header_px() || x < 0) return false;
  const int row = top_ + (y - header_px()) / row_px();
  if (row >= row_count()) return false;
  for (int c = 0, left = 0; c < col_count(); ++c) {
    left += col_px(c);
    if (x < left) {
      out = {c, row};
      return true;
    }
  }
  return false;
}

int string_grid::border_at(int x, int y) const {
  if (y < 0 || y >= header_px()) return -1;
  x += scroll_x_;
  for (int c = 0, right = 0; c < col_count(); ++c) {
    right += col_px(c);
    if (x >= right - border_grip && x <= right + border_grip) return c;
  }
  return -1;
}

bool string_grid::filter(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) {
  const int x = static_cast<short>(LOWORD(lparam));
  const int y = static_cast<short>(HIWORD(lparam));
  result = 0;
  switch (message) {
    case WM_PAINT:
      paint();
      return true;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_GETDLGCODE:
      result = DLGC_WANTARROWS;
      return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      redraw();
      return false;
    case WM_SIZE:
      update_scroll_bar();
      scroll_to(top_);
      scroll_x_to(scroll_x_);
      redraw();
      return false;
    case WM_KEYDOWN:
      return key(static_cast<unsigned>(wparam));
    case WM_LBUTTONDOWN: {
      SetFocus(handle());
      resizing_ = border_at(x, y);
      cell_pos hit{};
      if (resizing_ >= 0 || body_cell_at(x, y, hit)) SetCapture(handle());
      if (resizing_ >= 0 || !body_cell_at(x, y, hit)) return true;
      // No scrolling yet: it would slide another cell under the pointer
      // while the button is down.
      if (wparam & MK_SHIFT)
        move_anchor(hit);
      else
        place_current(hit, true);
      selecting_ = true;
      return true;
    }
    case WM_LBUTTONDBLCLK: {
      SetFocus(handle());
      cell_pos hit{};
      if (body_cell_at(x, y, hit) && on_open) on_open();
      return true;
    }
    case WM_MOUSEMOVE: {
      if (resizing_ >= 0) {
        const int left = col_left_px(resizing_) - scroll_x_;
        set_col_width(resizing_, unscale_design(std::max(x - left, 0), dpi()));
        return true;
      }
      cell_pos hit{};
      if (selecting_ && (wparam & MK_LBUTTON) && body_cell_at(x, y, hit)) move_anchor(hit);
      return true;
    }
    case WM_LBUTTONUP:
      if (resizing_ >= 0) {
        resizing_ = -1;
        ReleaseCapture();
        return true;
      }
      if (!selecting_) return true;
      selecting_ = false;
      ReleaseCapture();
      raise_click();
      show_row(row_);
      show_col(col_);
      return true;
    case WM_CAPTURECHANGED:
      // Capture taken away (a box popped up): the press ends with no click.
      selecting_ = false;
      resizing_ = -1;
      return false;
    case WM_SETCURSOR: {
      POINT p{};
      GetCursorPos(&p);
      ScreenToClient(handle(), &p);
      if (LOWORD(lparam) == HTCLIENT && border_at(p.x, p.y) >= 0) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
        result = TRUE;
        return true;
      }
      return false;
    }
    case WM_VSCROLL: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(handle(), SB_VERT, &info);
      switch (LOWORD(wparam)) {
        case SB_LINEUP:
          scroll_to(top_ - 1);
          break;
        case SB_LINEDOWN:
          scroll_to(top_ + 1);
          break;
        case SB_PAGEUP:
          scroll_to(top_ - page_rows());
          break;
        case SB_PAGEDOWN:
          scroll_to(top_ + page_rows());
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          scroll_to(info.nTrackPos);
          break;
        case SB_TOP:
          scroll_to(1);
          break;
        case SB_BOTTOM:
          scroll_to(row_count());
          break;
        default:
          break;
      }
      return true;
    }
    case WM_HSCROLL: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(handle(), SB_HORZ, &info);
      const int line = scale_design(default_col_width / 4, dpi());
      switch (LOWORD(wparam)) {
        case SB_LINELEFT:
          scroll_x_to(scroll_x_ - line);
          break;
        case SB_LINERIGHT:
          scroll_x_to(scroll_x_ + line);
          break;
        case SB_PAGELEFT:
          scroll_x_to(scroll_x_ - client_width());
          break;
        case SB_PAGERIGHT:
          scroll_x_to(scroll_x_ + client_width());
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          scroll_x_to(info.nTrackPos);
          break;
        case SB_LEFT:
          scroll_x_to(0);
          break;
        case SB_RIGHT:
          scroll_x_to(col_left_px(col_count()));
          break;
        default:
          break;
      }
      return true;
    }
    case WM_MOUSEWHEEL: {
      UINT lines = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      wheel_ += GET_WHEEL_DELTA_WPARAM(wparam);
      const int notches = wheel_ / WHEEL_DELTA;
      wheel_ -= notches * WHEEL_DELTA;
      scroll_to(top_ - notches * static_cast<int>(lines));
      return true;
    }
    default:
      return false;
  }
}

void string_grid::paint() {
  PAINTSTRUCT ps;
  HDC target = BeginPaint(handle(), &ps);
  RECT client{};
  GetClientRect(handle(), &client);
  // Drawn off screen first: no flicker while scrolling.
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  HGDIOBJ old_font = SelectObject(dc, form_hfont(dpi()));
  SetBkMode(dc, TRANSPARENT);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));

  const bool focused = GetFocus() == handle();
  const cell_range range = selection();
  const int margin = scale_design(text_margin, dpi());
  HPEN grid_pen = CreatePen(PS_SOLID, 1, RGB(0xD0, 0xD0, 0xD0));
  HPEN header_pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
  HGDIOBJ old_pen = SelectObject(dc, grid_pen);
  const UINT text_format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

  auto draw_row = [&](int row, int top, int height) {
    int left = -scroll_x_;
    for (int c = 0; c < col_count(); ++c) {
      const int width = col_px(c);
      RECT cell{left, top, left + width, top + height};
      const bool header = row == 0;
      const bool selected = !header && c >= range.left && c <= range.right && row >= range.top && row <= range.bottom;
      int back = COLOR_WINDOW, fore = COLOR_WINDOWTEXT;
      if (header)
        back = COLOR_BTNFACE;
      else if (selected)
        back = focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE, fore = focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
      FillRect(dc, &cell, GetSysColorBrush(back));
      SetTextColor(dc, GetSysColor(fore));
      RECT text = {cell.left + margin, cell.top, cell.right - margin, cell.bottom - 1};
      const std::wstring& value = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)];
      DrawTextW(dc, value.c_str(), static_cast<int>(value.size()), &text, text_format);
      SelectObject(dc, header ? header_pen : grid_pen);
      MoveToEx(dc, cell.right - 1, cell.top, nullptr);
      LineTo(dc, cell.right - 1, cell.bottom - 1);
      LineTo(dc, cell.left - 1, cell.bottom - 1);
      if (!header && focused && c == col_ && row == row_) {
        RECT focus = {cell.left, cell.top, cell.right - 1, cell.bottom - 1};
        DrawFocusRect(dc, &focus);
      }
      left += width;
    }
    if (row == 0 && left < client.right) {
      RECT rest{left, top, client.right, top + height};
      FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
      SelectObject(dc, header_pen);
      MoveToEx(dc, left, top + height - 1, nullptr);
      LineTo(dc, client.right, top + height - 1);
    }
  };

  const int header = header_px(), height = row_px();
  for (int row = top_, top = header; row < row_count() && top < client.bottom; ++row, top += height)
    draw_row(row, top, height);
  draw_row(0, 0, header);

  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_font);
  SelectObject(dc, old_bitmap);
  DeleteObject(grid_pen);
  DeleteObject(header_pen);
  DeleteObject(bitmap);
  DeleteDC(dc);
  EndPaint(handle(), &ps);
}

string_grid* make_string_grid(widget* parent, int col_count, int row_count) {
  return new string_grid(win32_parent(parent), col_count, row_count);
}

}  // namespace velkora

// Written once for both faces, over the definitions above.
#include "grid_functions.h"
