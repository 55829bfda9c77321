// The clipboard: the value, its private marks, and forgetting it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "exit_child.h"
#include "face_support.h"
#include "ui/win32/win32_face.h"

namespace velkora {
namespace {

using namespace std::chrono_literals;

const wchar_t* const private_formats[] = {L"ExcludeClipboardContentFromMonitorProcessing",
                                          L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"};

bool has_format(const wchar_t* name) { return IsClipboardFormatAvailable(RegisterClipboardFormatW(name)) != FALSE; }

// What another program copying text does.
void copy_elsewhere(const wchar_t* text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const std::size_t size = (wcslen(text) + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(memory), text, size);
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

}  // namespace

int run_exit_child(const char* what) {
  set_clipboard_text("exit-secret");
  if (clipboard_text() != "exit-secret") return 1;
  if (std::strcmp(what, "copied_over") == 0) copy_elsewhere(L"copied later");
  return 0;
}

namespace {

class Clipboard : public testing::Test {
 protected:
  ~Clipboard() override {
    run_out_clipboard_time();
    set_clipboard_forget_delay(clipboard_forget_delay);
  }
};

TEST_F(Clipboard, HoldsTheTextMarkedPrivateUntilTheTimeRunsOut) {
  set_clipboard_text(
      "\x83\x70\x83\x58"
      "abc");  // パスabc
  EXPECT_EQ(clipboard_text(), "パスabc");
  for (const wchar_t* name : private_formats) EXPECT_TRUE(has_format(name));
  const auto left = clipboard_time_left();
  ASSERT_TRUE(left);
  EXPECT_LE(*left, 30s);
  EXPECT_GT(*left, 20s);

  run_out_clipboard_time();
  EXPECT_EQ(clipboard_text(), "");
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  for (const wchar_t* name : private_formats) EXPECT_FALSE(has_format(name));
  EXPECT_FALSE(clipboard_time_left());
}

TEST_F(Clipboard, WhatWasCopiedSinceStaysEvenTheSameText) {
  set_clipboard_text("abc");
  copy_elsewhere(L"abc");
  run_out_clipboard_time();
  EXPECT_EQ(clipboard_text(), "abc");
  EXPECT_FALSE(clipboard_time_left());
}

TEST_F(Clipboard, EachValueStartsTheTimeAnew) {
  set_clipboard_forget_delay(10s);
  set_clipboard_text("one");
  set_clipboard_forget_delay(20s);
  set_clipboard_text("two");
  ASSERT_TRUE(clipboard_time_left());
  EXPECT_GT(*clipboard_time_left(), 10s);
  EXPECT_EQ(clipboard_text(), "two");
}

TEST_F(Clipboard, TheTimerTakesTheValueOff) {
  set_clipboard_forget_delay(1ms);
  set_clipboard_text("abc");
  // The timer is the message loop's; the bound only stops a broken timer
  // from hanging the run.
  for (int round = 0; round < 500 && clipboard_time_left(); ++round) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    process_messages();
  }
  EXPECT_FALSE(clipboard_time_left());
  EXPECT_EQ(clipboard_text(), "");
}

}  // namespace
}  // namespace velkora

namespace velkora {
namespace {

struct exit_case {
  const char* what;
  const char* left;  // the clipboard's text after the child
};

class ClipboardAtExit : public testing::TestWithParam<exit_case> {};

TEST_P(ClipboardAtExit, OurValueGoesWithTheProgramAnotherStays) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(path) + L"\" --exit-child=";
  for (const char* c = GetParam().what; *c; ++c) command.push_back(static_cast<wchar_t>(*c));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child));
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(child.hProcess, &code);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(clipboard_text(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Children, ClipboardAtExit,
                         testing::Values(exit_case{"ours", ""}, exit_case{"copied_over", "copied later"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace velkora
