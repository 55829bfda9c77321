// Windows kept out of screen captures: every top-level window the thread
// makes, those of message boxes and the common dialogs included, and the
// switch that allows captures. Wine draws excluded windows anyway: the
// requests are seen through the seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "face_support.h"
#include "ui/win32/win32_face.h"

namespace velkora {
namespace {

HWND system_dialog = nullptr;

BOOL CALLBACK find_system_dialog(HWND window, LPARAM) {
  wchar_t name[16] = {};
  if (!IsWindowVisible(window) || !GetClassNameW(window, name, 16) || lstrcmpW(name, L"#32770") != 0) return TRUE;
  system_dialog = window;
  return FALSE;
}

// Runs from the loop of a message box or a common dialog: notes the
// dialog's window and cancels it.
void CALLBACK cancel_system_dialog(HWND, UINT, UINT_PTR timer, DWORD) {
  system_dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), find_system_dialog, 0);
  if (!system_dialog) return;
  KillTimer(nullptr, timer);
  PostMessageW(system_dialog, WM_COMMAND, IDCANCEL, 0);
}

HWND shown_and_cancelled(const std::function<void()>& show) {
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, cancel_system_dialog);
  show();
  KillTimer(nullptr, timer);
  return system_dialog;
}

class CaptureExclusion : public testing::Test {
 protected:
  void SetUp() override {
    seam.calls().set_display_affinity = [this](window_handle window, unsigned affinity) {
      asked.emplace_back(window, affinity);
      return !(refuse_exclusion && affinity == WDA_EXCLUDEFROMCAPTURE);
    };
  }
  bool asked_for(HWND window, unsigned affinity) const {
    return std::find(asked.begin(), asked.end(), std::pair{window, affinity}) != asked.end();
  }
  application started(std::vector<std::string> args) {
    words = std::move(args);
    words.insert(words.begin(), "velkora.exe");
    arguments.clear();
    for (std::string& word : words) arguments.push_back(word.data());
    argc = static_cast<int>(arguments.size());
    return application(argc, arguments.data());
  }

  replaced_system_calls seam;
  std::vector<std::pair<HWND, unsigned>> asked;
  bool refuse_exclusion = false;
  std::vector<std::string> words;
  std::vector<char*> arguments;
  int argc = 0;
};

TEST_F(CaptureExclusion, EveryTopLevelWindowTheProgramShows) {
  application app = started({});
  main_window main;
  main.show_window();
  test_form form;
  button* child = make_button(&form, "OK", {8, 8, 75, 25}, nullptr);
  const HWND box = shown_and_cancelled([] { ShowMessage("保存しました"); });
  const HWND file_box = shown_and_cancelled([&main] { file_dialog(&main, file_dialog_kind::open).execute(); });

  ASSERT_NE(box, nullptr);
  ASSERT_NE(file_box, nullptr);
  for (HWND window : {win32_window(main).handle(), win32_window(form).handle(), box, file_box})
    EXPECT_TRUE(asked_for(window, WDA_EXCLUDEFROMCAPTURE));
  EXPECT_TRUE(std::none_of(asked.begin(), asked.end(), [child](auto& a) { return a.first == child->handle(); }));
  EXPECT_TRUE(std::none_of(asked.begin(), asked.end(), [](auto& a) { return a.second != WDA_EXCLUDEFROMCAPTURE; }));
}

// Before Windows 10 2004 the exclusion is refused: the window shows black
// in captures instead.
TEST_F(CaptureExclusion, WhereRefusedTheWindowShowsBlackInCaptures) {
  refuse_exclusion = true;
  application app = started({"/unknown"});
  test_form form;
  EXPECT_TRUE(asked_for(win32_window(form).handle(), WDA_EXCLUDEFROMCAPTURE));
  EXPECT_TRUE(asked_for(win32_window(form).handle(), WDA_MONITOR));
}

TEST_F(CaptureExclusion, TheSwitchAllowsCapturesAndTheWindowsAreLeftAlone) {
  {
    application app = started({"/ALLOW-Capture"});
    test_form form;
    shown_and_cancelled([] { ShowMessage("保存しました"); });
  }
  EXPECT_TRUE(asked.empty());
  { application app = started({}); }
  test_form after;
  EXPECT_TRUE(asked.empty()) << "only while the application object lives";
}

struct switch_case {
  std::vector<const char*> args;
  bool allowed;
};

class AllowCaptureSwitch : public testing::TestWithParam<switch_case> {};

TEST_P(AllowCaptureSwitch, IsTheOneWordInAnyCase) {
  std::vector<char*> argv{const_cast<char*>("velkora.exe")};
  for (const char* arg : GetParam().args) argv.push_back(const_cast<char*>(arg));
  EXPECT_EQ(captures_allowed(static_cast<int>(argv.size()), argv.data()), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Table, AllowCaptureSwitch,
                         testing::Values(switch_case{{}, false}, switch_case{{"/allow-capture"}, true},
                                         switch_case{{"x", "/Allow-Capture"}, true},
                                         switch_case{{"allow-capture"}, false}, switch_case{{"/allow-captures"}, false},
                                         switch_case{{"/allow"}, false}));

}  // namespace
}  // namespace velkora
