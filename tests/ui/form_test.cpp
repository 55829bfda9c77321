// Modal results of the form base, with and without the test stand-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "support/ui_test_support.h"
#include "ui/qt/qt_face.h"

namespace velkora {
namespace {

using namespace velkora::test;

// A form with an OK and a cancel button, as the dialogs have.
class two_button_form : public form {
 public:
  two_button_form() : form(nullptr), ok(new QPushButton("OK", &window())), cancel(new QPushButton("C", &window())) {
    edit = new QLineEdit(&window());
    QObject::connect(ok, &QPushButton::clicked, &window(), [this] { set_modal_result(mr_ok); });
    QObject::connect(cancel, &QPushButton::clicked, &window(), [this] { set_modal_result(mr_cancel); });
  }
  form_window& window() { return qt_window(*this); }
  QPushButton* ok;
  QPushButton* cancel;
  QLineEdit* edit;
};

struct result_case {
  const char* name;
  std::function<void(two_button_form&)> act;
  int result;
};

class modal_results : public ::testing::TestWithParam<result_case> {};

// The real nested loop, ended from inside it as a user would.
TEST_P(modal_results, RealModalLoop) {
  two_button_form f;
  QTimer::singleShot(0, &f.window(), [&] { GetParam().act(f); });
  EXPECT_EQ(f.show_modal(), GetParam().result);
  EXPECT_FALSE(f.window().isVisible());
}

TEST_P(modal_results, StandIn) {
  two_button_form f;
  modal_script script({[](form& shown) { GetParam().act(static_cast<two_button_form&>(shown)); }});
  EXPECT_EQ(f.show_modal(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, modal_results,
    ::testing::Values(result_case{"ok_button", [](two_button_form& f) { f.ok->click(); }, mr_ok},
                      result_case{"cancel_button", [](two_button_form& f) { f.cancel->click(); }, mr_cancel},
                      result_case{"close", [](two_button_form& f) { f.window().close(); }, mr_closed},
                      result_case{"reject", [](two_button_form& f) { f.window().reject(); }, mr_closed},
                      result_case{"Escape_then_close",
                                  [](two_button_form& f) {
                                    press_key(f.edit, Qt::Key_Escape);
                                    EXPECT_EQ(f.modal_result(), mr_none);
                                    f.window().close();
                                  },
                                  mr_closed},
                      result_case{"Enter_in_edit_clicks_nothing_Enter_on_button_clicks_it",
                                  [](two_button_form& f) {
                                    press_key(f.edit, Qt::Key_Return);
                                    EXPECT_EQ(f.modal_result(), mr_none);
                                    f.cancel->setFocus();
                                    press_key(f.cancel, Qt::Key_Return);
                                  },
                                  mr_cancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(form, CommonLookAndOuterSize) {
  form f(nullptr);
  f.set_outer_size(340, 168);
  form_window& w = qt_window(f);
  EXPECT_EQ(outer_size(&w), QSize(340, 168));
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(240, 240, 240));
  EXPECT_EQ(w.font().pixelSize(), 12);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
  w.set_outer_geometry(30, 40, 327, 156);
  EXPECT_EQ(w.frameGeometry(), QRect(30, 40, 327, 156));
}

}  // namespace
}  // namespace velkora
