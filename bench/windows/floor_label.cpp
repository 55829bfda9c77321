// The floors of the Windows start-up benchmark: the least a Win32 program
// can do to show the prompt's words, one Japanese label in the form font, in
// a window of the prompt's outer size. Built with FLOOR_THEMED, the themed
// floor: the same with the prompt's edit, under velkora.exe's manifest
// (Common Controls 6), which the bare window does not pay for.
#include <windows.h>
#ifdef FLOOR_THEMED
#include <commctrl.h>
#endif

namespace {

LRESULT CALLBACK floor_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSW type{};
  type.lpfnWndProc = floor_proc;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = L"floor_label";
  RegisterClassW(&type);
  HWND window = CreateWindowExW(0, type.lpszClassName, L"データ管理用パスワード", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 221, 120, nullptr, nullptr, instance, nullptr);
  HWND label = CreateWindowExW(0, L"STATIC", L"パスワードを入力してください", WS_CHILD | WS_VISIBLE, 24, 16, 197, 20,
                               window, nullptr, instance, nullptr);
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, L"ＭＳ Ｐゴシック");
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
#ifdef FLOOR_THEMED
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 16,
                              40, 169, 20, window, nullptr, instance, nullptr);
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
#endif
  ShowWindow(window, show);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(font);
  return 0;
}
