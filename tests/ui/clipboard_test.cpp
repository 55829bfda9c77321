// The clipboard forgets a value the program put there, and only that value.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <chrono>
#include <functional>
#include <vector>

#include "support/ui_test_support.h"
#include "ui/qt/qt_face.h"

namespace velkora {
namespace {

using namespace std::chrono_literals;
using namespace velkora::test;

void copy_elsewhere(const QString& text) { QGuiApplication::clipboard()->setText(text); }

struct forget_case {
  const char* name;
  std::function<void()> before_the_time_is_up;  // once "pw" is there
  std::string held_after;
};

std::vector<forget_case> forget_cases() {
  return {
      {"our value is taken off", [] {}, ""},
      {"a newer value of ours is taken off", [] { set_clipboard_text("pw2"); }, ""},
      {"what the user copied since stays", [] { copy_elsewhere("mine"); }, "mine"},
      {"the same text copied by the user stays", [] { copy_elsewhere("pw"); }, "pw"},
  };
}

class clipboard_forgets : public ::testing::TestWithParam<forget_case> {};

TEST_P(clipboard_forgets, OnlyWhatItPutThere) {
  set_clipboard_text("pw");
  ASSERT_EQ(QString::fromStdString(clipboard_text()), "pw");
  GetParam().before_the_time_is_up();
  run_out_clipboard_time();
  EXPECT_EQ(clipboard_text(), GetParam().held_after);
  EXPECT_EQ(clipboard_time_left(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Table, clipboard_forgets, ::testing::ValuesIn(forget_cases()),
                         [](const auto& info) { return test_name(info.param.name); });

TEST(clipboard, EachValueWaitsTheFullTimeAnew) {
  set_clipboard_text("a");
  std::optional<std::chrono::milliseconds> left = clipboard_time_left();
  ASSERT_TRUE(left);
  EXPECT_LE(*left, 30s);
  EXPECT_GT(*left, 20s);
  run_out_clipboard_time();
  // A value made to wait an hour, then one made to wait the usual time: the
  // newer one's time is what counts.
  const std::chrono::milliseconds usual = set_clipboard_forget_delay(1h);
  set_clipboard_text("b");
  set_clipboard_forget_delay(usual);
  set_clipboard_text("c");
  left = clipboard_time_left();
  ASSERT_TRUE(left);
  EXPECT_LE(*left, 30s);
  run_out_clipboard_time();
}

TEST(clipboard, TheTimerItselfTakesTheValueOff) {
  const std::chrono::milliseconds usual = set_clipboard_forget_delay(0ms);
  set_clipboard_text("pw");
  set_clipboard_forget_delay(usual);
  for (int i = 0; i < 100 && clipboard_time_left(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(clipboard_time_left(), std::nullopt);
  EXPECT_EQ(clipboard_text(), "");
}

}  // namespace
}  // namespace velkora
