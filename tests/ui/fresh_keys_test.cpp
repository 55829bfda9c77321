// Only a fresh press of Enter, Space or Esc acts: a held key's repeats,
// marked by Qt or not, click no button, confirm no prompt, answer no box;
// nor does an Enter meant for an input method's conversion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "support/ui_test_support.h"
#include "ui/key_input.h"
#include "ui/platform/check_list.h"
#include "ui/qt/qt_face.h"

namespace velkora {
namespace {

using namespace velkora::test;

// One key event as the platform would deliver it; time 0 is no time.
struct key {
  QEvent::Type type;
  int code;
  bool repeat;
  quint64 time;
};
key press(int code, quint64 time = 0) { return {QEvent::KeyPress, code, false, time}; }
key release(int code, quint64 time = 0) { return {QEvent::KeyRelease, code, false, time}; }
key repeated(int code) { return {QEvent::KeyPress, code, true, 0}; }

void send(QWidget* to, const key& k) {
  QKeyEvent event(k.type, k.code, Qt::NoModifier, QString(), k.repeat);
  event.setTimestamp(k.time);
  QApplication::sendEvent(to, &event);
}

// Every key released at no time, so that no case's times reach the next.
void release_all(QWidget* to) {
  for (int code : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}) send(to, release(code));
}

// A form with an OK and a cancel button, OK focused, counting clicks.
class counting_form : public form {
 public:
  counting_form() : form(nullptr), ok(new button("OK", &window())), cancel(new button("C", &window())) {
    cancel->move(0, 40);
    QObject::connect(ok, &QPushButton::clicked, &window(), [this] { ++oks; });
    QObject::connect(cancel, &QPushButton::clicked, &window(), [this] { ++cancels; });
    set_cancel_button(*cancel);
    window().show();
    window().activateWindow();
    ok->setFocus();
  }
  form_window& window() { return qt_window(*this); }
  button* ok;
  button* cancel;
  int oks = 0;
  int cancels = 0;
};

struct key_case {
  const char* name;
  std::vector<key> keys;
  int oks;
  int cancels;
};
void PrintTo(const key_case& c, std::ostream* os) { *os << c.name; }

class held_keys : public ::testing::TestWithParam<key_case> {};

TEST_P(held_keys, OnlyFreshPressesClickTheFocusedButtonOrCancel) {
  counting_form f;
  for (const key& k : GetParam().keys) send(f.ok, k);
  release_all(f.ok);
  EXPECT_EQ(f.oks, GetParam().oks);
  EXPECT_EQ(f.cancels, GetParam().cancels);
}

// X repeats a held key as a release and a press at one time (the times
// below are the server's milliseconds), marked by Qt or not.
INSTANTIATE_TEST_SUITE_P(
    Keys, held_keys,
    ::testing::Values(
        key_case{"fresh_Enter_clicks", {press(Qt::Key_Return), release(Qt::Key_Return)}, 1, 0},
        key_case{"marked_repeats_do_nothing",
                 {repeated(Qt::Key_Return), repeated(Qt::Key_Enter), repeated(Qt::Key_Escape)},
                 0,
                 0},
        key_case{"a_release_never_seen_costs_no_press", {press(Qt::Key_Return, 100), press(Qt::Key_Return, 900)}, 2, 0},
        key_case{"unmarked_repeat_at_its_release_time_does_nothing",
                 {press(Qt::Key_Return, 100), release(Qt::Key_Return, 760), press(Qt::Key_Return, 760),
                  release(Qt::Key_Return, 800), press(Qt::Key_Return, 800), release(Qt::Key_Return, 950)},
                 1,
                 0},
        key_case{"a_held_Esc_cancels_once",
                 {press(Qt::Key_Escape, 100), release(Qt::Key_Escape, 760), press(Qt::Key_Escape, 760),
                  release(Qt::Key_Escape, 900)},
                 0,
                 1},
        key_case{"pressed_again_after_release_clicks_again",
                 {press(Qt::Key_Enter, 100), release(Qt::Key_Enter, 200), press(Qt::Key_Enter, 300),
                  release(Qt::Key_Enter, 400), press(Qt::Key_Enter), release(Qt::Key_Enter), press(Qt::Key_Enter)},
                 4,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(held_keys, RepeatedEnterDoesNotConfirmThePrompt) {
  Tkey_input_form prompt(nullptr);
  qt_window(prompt).show();
  type_text(prompt.key_edit, "abc");
  for (const key& k :
       {repeated(Qt::Key_Return), release(Qt::Key_Return, 300), press(Qt::Key_Return, 300), repeated(Qt::Key_Enter)})
    send(prompt.key_edit, k);
  EXPECT_EQ(prompt.modal_result(), mr_none);
  send(prompt.key_edit, release(Qt::Key_Return, 350));
  send(prompt.key_edit, press(Qt::Key_Return, 400));
  EXPECT_EQ(prompt.modal_result(), mr_ok) << "a fresh press confirms";
  release_all(prompt.key_edit);
}

// Space toggles the current row of a check list, as it clicks a button.
TEST(held_keys, HeldSpaceTogglesACheckListRowOnce) {
  form holder(nullptr);
  check_list* list = make_check_list(&holder, {8, 8, 260, 120}, {{"行", 60}, {"ターゲット", 160}});
  set_list_rows(*list, {{"1", "a"}}, {false});
  int toggles = 0;
  on_check(*list, [&] { ++toggles; });
  qt_window(holder).show();
  list->setFocus();
  for (const key& k : {press(Qt::Key_Space, 100), release(Qt::Key_Space, 760), press(Qt::Key_Space, 760),
                       repeated(Qt::Key_Space), release(Qt::Key_Space, 900)})
    send(list, k);
  EXPECT_EQ(toggles, 1);
  EXPECT_TRUE(row_checked(*list, 0));
  release_all(list);
}

// A real box, OK its default: held keys leave it open, a fresh Esc answers.
TEST(held_keys, RepeatedKeysDoNotAnswerARealBox) {
  std::vector<bool> open_after;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
    for (const key& k : {repeated(Qt::Key_Return), repeated(Qt::Key_Enter), repeated(Qt::Key_Space),
                         release(Qt::Key_Space), repeated(Qt::Key_Escape), release(Qt::Key_Escape)}) {
      send(focused, k);
      open_after.push_back(box->isVisible());
    }
    send(focused, press(Qt::Key_Escape));
    send(focused, release(Qt::Key_Escape));
  });
  EXPECT_FALSE(MessageBox("本当に?", "Caution!"));
  EXPECT_EQ(open_after, std::vector<bool>(6, true));
}

// An input method shows the reading as preedit text and commits the
// conversion on Enter; an Enter it hands on while the preedit still shows
// was meant for the conversion, not for the prompt.
TEST(input_method, EnterWhileConvertingDoesNotConfirmThePrompt) {
  Tkey_input_form prompt(nullptr);
  qt_window(prompt).show();
  QInputMethodEvent reading(QStringLiteral("にほん"), {});
  QApplication::sendEvent(prompt.key_edit, &reading);
  send(prompt.key_edit, press(Qt::Key_Return));
  send(prompt.key_edit, release(Qt::Key_Return));
  EXPECT_EQ(prompt.modal_result(), mr_none);
  QInputMethodEvent converted;
  converted.setCommitString(QStringLiteral("日本"));
  QApplication::sendEvent(prompt.key_edit, &converted);
  EXPECT_EQ(prompt.modal_result(), mr_none);
  send(prompt.key_edit, press(Qt::Key_Return));
  send(prompt.key_edit, release(Qt::Key_Return));
  EXPECT_EQ(prompt.modal_result(), mr_ok);
  EXPECT_EQ(prompt.accepted_phrase(), test::cp932(QStringLiteral("日本")));
}

}  // namespace
}  // namespace velkora
