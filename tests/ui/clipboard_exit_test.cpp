// At the end of the program the clipboard keeps nothing the program put
// there: the value goes with the application object, before the platform
// hands the clipboard to the desktop's clipboard keeper. Each case makes
// and destroys an application object of its own, hence a program of its
// own without the shared one of the other UI tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <memory>

#include "ui/qt/qt_face.h"

namespace velkora {
namespace {

// What the clipboard held after the program's own end routines; recorded by
// one registered before them, so it runs after them.
QString held_at_end;
void note_what_is_held() { held_at_end = QGuiApplication::clipboard()->text(); }

struct exit_case {
  const char* name;
  const char* copied_since;  // by the user, after the program's value; null: nothing
  QString held;
};

class clipboard_at_exit : public ::testing::TestWithParam<exit_case> {};

TEST_P(clipboard_at_exit, KeepsOnlyWhatWasCopiedSince) {
  static int argc = 1;
  static char name[] = "velkora_clipboard_exit_test";
  static char* argv[] = {name, nullptr};
  auto app = std::make_unique<QApplication>(argc, argv);
  held_at_end = QStringLiteral("<not recorded>");
  qAddPostRoutine(note_what_is_held);
  set_clipboard_text("pw");
  if (GetParam().copied_since) QGuiApplication::clipboard()->setText(QString::fromUtf8(GetParam().copied_since));
  app.reset();
  EXPECT_EQ(held_at_end, GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Table, clipboard_at_exit,
                         ::testing::Values(exit_case{"our_value_is_taken_off", nullptr, QString()},
                                           exit_case{"another_copy_stays", "mine", "mine"},
                                           exit_case{"the_same_text_copied_by_the_user_stays", "pw", "pw"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkora
