#include "support/ui_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cctype>

#include "ui/application.h"
#include "ui/key_input.h"

namespace velkora::test {

// Kept where the leak checker sees it: the application lives until the end.
application* test_application = nullptr;

namespace {

// The application object, made once before any test runs and kept until
// the process ends, as a program's is.
class qt_environment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "velkora_ui_test";
    static char* argv[] = {name, nullptr};
    test_application = new application(argc, argv);
    initialize_application();
  }
};

// Registered during static initialization, ahead of the test run; gtest takes ownership of the
// environment.
[[maybe_unused]] const auto* environment = ::testing::AddGlobalTestEnvironment(new qt_environment);

}  // namespace

modal_script::modal_script(std::vector<action> actions) : actions_(actions.begin(), actions.end()) {
  old_ = set_modal_stand_in([this](form& shown_form) {
    ++shown_;
    if (actions_.empty()) {
      ADD_FAILURE() << "an unexpected form was shown: " << qt_window(shown_form).windowTitle().toStdString();
      qt_window(shown_form).close();
      return;
    }
    action next = std::move(actions_.front());
    actions_.pop_front();
    next(shown_form);
  });
}

modal_script::~modal_script() { set_modal_stand_in(std::move(old_)); }

void type_text(QWidget* widget, const QString& text) {
  // Goes by code point, not QChar: U+20BB7 is two QChars but arrives as one key press.
  for (char32_t code_point : text.toUcs4()) {
    const QString c = QString::fromUcs4(&code_point, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, c);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

void press_key(QWidget* widget, int key, Qt::KeyboardModifiers mods) {
  QTest::keyClick(widget, static_cast<Qt::Key>(key), mods);
}

namespace {
// button is the one that changed, held the state after the event: a press names its button in
// both, a release leaves held empty.
void send_mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                Qt::KeyboardModifiers mods) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, mods);
  QApplication::sendEvent(widget, &event);
}
}  // namespace

void mouse_press(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  send_mouse(widget, QEvent::MouseButtonPress, at, button, button, mods);
}

void mouse_move(QWidget* widget, QPoint to, Qt::MouseButtons held) {
  send_mouse(widget, QEvent::MouseMove, to, Qt::NoButton, held, Qt::NoModifier);
}

void mouse_release(QWidget* widget, QPoint at, Qt::MouseButton button) {
  send_mouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
}

void make_active(QWidget* window) {
  // Newer Qt marks this deprecated for activateWindow, which on the
  // offscreen platform does not make a dialog over the main window the
  // active window.
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  QApplication::setActiveWindow(window);
  QT_WARNING_POP
}

modal_script::action enter_phrase(const QString& phrase, Qt::KeyboardModifiers mods) {
  return [phrase, mods](form& shown) {
    auto* prompt = dynamic_cast<Tkey_input_form*>(&shown);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->key_edit->text(), QString()) << "the prompt opens with an empty field";
    type_text(prompt->key_edit, phrase);
    press_key(prompt->key_edit, Qt::Key_Return, mods);
  };
}

modal_script::action press_cancel() {
  return [](form& shown) {
    auto* prompt = dynamic_cast<Tkey_input_form*>(&shown);
    ASSERT_NE(prompt, nullptr);
    QTest::mouseClick(prompt->cancel_button, Qt::LeftButton);
  };
}

modal_script::action close_window() {
  return [](form& shown) { qt_window(shown).close(); };
}

std::string test_name(const char* description) {
  std::string name;
  // The cast keeps bytes above 0x7F valid for isalnum. "a-b c" gives "a_b_c", and so does "a b-c",
  // so descriptions must differ in more than punctuation.
  for (const char* p = description; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

}  // namespace velkora::test
