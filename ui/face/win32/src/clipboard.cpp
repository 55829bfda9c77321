#include "ui/platform/clipboard.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "crypto/wipe.h"
#include "hidden_window.h"
#include "ui/platform/test_seams.h"
#include "ui/platform/text.h"
#include "wide.h"

namespace velkora {
namespace {

constexpr UINT_PTR forget_timer = 1;
constexpr UINT_PTR tick_timer = 2;

// Formats that keep a value out of the clipboard history, the cloud
// clipboard and clipboard monitors; the first needs only to be there.
const wchar_t* const private_formats[] = {L"ExcludeClipboardContentFromMonitorProcessing",
                                          L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"};

struct waiting_value {
  bool waiting = false;
  DWORD sequence = 0;  // the clipboard's number right after our value went on
  std::chrono::steady_clock::time_point deadline;
};

std::chrono::milliseconds delay = clipboard_forget_delay;
waiting_value ours;
clipboard_watch watch;

clipboard_end forget_ours();
void forget_at_exit() { forget_ours(); }

std::chrono::milliseconds time_left() {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(ours.deadline - std::chrono::steady_clock::now());
  return std::max(left, std::chrono::milliseconds(0));
}

int seconds_left(std::chrono::milliseconds left) { return static_cast<int>((left.count() + 999) / 1000); }

// The time is up: the value goes, and the watch is told.
void end_wait() {
  if (!ours.waiting) return;
  const clipboard_end end = forget_ours();
  if (watch.ended) watch.ended(end);
}

void tick() {
  if (ours.waiting && watch.tick) watch.tick(seconds_left(time_left()));
}

LRESULT CALLBACK keeper_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER && wparam == forget_timer) {
    end_wait();
    return 0;
  }
  if (message == WM_TIMER && wparam == tick_timer) {
    tick();
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// A hidden window of our own: the clipboard's owner and the timer's target.
HWND keeper() {
  static HWND window = make_hidden_window(L"VelkoraClipboardKeeper", keeper_proc, false);
  return IsWindow(window) ? window : nullptr;
}

// Another program may hold the clipboard for a moment.
bool open_clipboard() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (OpenClipboard(keeper())) return true;
    Sleep(10);
  }
  return false;
}

bool put(UINT format, const void* data, std::size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return false;
  std::memcpy(GlobalLock(memory), data, size);
  GlobalUnlock(memory);
  if (SetClipboardData(format, memory)) return true;
  GlobalFree(memory);
  return false;
}

// Takes our value off if the clipboard still holds it, its text wiped first.
clipboard_end forget_ours() {
  if (!ours.waiting) return clipboard_end::left_alone;
  ours.waiting = false;
  if (HWND window = keeper()) {
    KillTimer(window, forget_timer);
    KillTimer(window, tick_timer);
  }
  if (GetClipboardSequenceNumber() != ours.sequence || !open_clipboard()) return clipboard_end::left_alone;
  const bool still_there = GetClipboardSequenceNumber() == ours.sequence;
  if (still_there) {
    if (HANDLE text = GetClipboardData(CF_UNICODETEXT)) {
      if (void* p = GlobalLock(text)) {
        secure_wipe(p, GlobalSize(text));
        GlobalUnlock(text);
      }
    }
    EmptyClipboard();
  }
  CloseClipboard();
  return still_there ? clipboard_end::taken_off : clipboard_end::left_alone;
}

}  // namespace

void set_clipboard_text(std::string_view stored_text) {
  static const bool forgets_at_exit = std::atexit(forget_at_exit) == 0;
  (void)forgets_at_exit;
  std::string utf8 = from_book(stored_text);
  std::wstring text = widen(utf8);
  secure_wipe(utf8.data(), utf8.size());
  if (!open_clipboard()) {
    wipe(text);
    return;
  }
  EmptyClipboard();
  put(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  wipe(text);
  const DWORD no = 0;
  for (const wchar_t* name : private_formats) put(RegisterClipboardFormatW(name), &no, sizeof no);
  CloseClipboard();
  ours.waiting = true;
  ours.sequence = GetClipboardSequenceNumber();
  ours.deadline = std::chrono::steady_clock::now() + delay;
  if (HWND window = keeper()) {
    SetTimer(window, forget_timer, static_cast<UINT>(delay.count()), nullptr);
    SetTimer(window, tick_timer, 1000, nullptr);
  }
  tick();
}

void watch_clipboard(clipboard_watch new_watch) { watch = std::move(new_watch); }

std::string clipboard_text() {
  std::string result;
  if (!open_clipboard()) return result;
  if (HANDLE text = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* p = static_cast<const wchar_t*>(GlobalLock(text))) {
      result = narrow(std::wstring_view(p, wcsnlen(p, GlobalSize(text) / sizeof(wchar_t))));
      GlobalUnlock(text);
    }
  }
  CloseClipboard();
  return result;
}

std::chrono::milliseconds set_clipboard_forget_delay(std::chrono::milliseconds new_delay) {
  return std::exchange(delay, new_delay);
}

std::optional<std::chrono::milliseconds> clipboard_time_left() {
  if (!ours.waiting) return std::nullopt;
  return time_left();
}

void run_out_clipboard_time() { end_wait(); }

void forget_clipboard_now() { end_wait(); }

void advance_clipboard_time(std::chrono::milliseconds by) {
  if (!ours.waiting) return;
  ours.deadline -= by;
  const std::chrono::milliseconds left = time_left();
  if (left.count() <= 0) return end_wait();
  if (HWND window = keeper()) SetTimer(window, forget_timer, static_cast<UINT>(left.count()), nullptr);
  tick();
}

}  // namespace velkora
