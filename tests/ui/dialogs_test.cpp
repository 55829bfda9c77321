// Message boxes: the title rule, the full-stop rule, the exception display
// and the test hook's record of what was asked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>

#include "ui/qt/qt_face.h"

namespace velkora {
namespace {

// A text rule's input and the text it must give.
struct text_case {
  const char* in;
  const char* out;
};

class title_rule : public ::testing::TestWithParam<text_case> {};

TEST_P(title_rule, NameWithoutFolderCutAtFirstStopRestLowered) {
  EXPECT_EQ(title_from_program_path(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(Cases, title_rule,
                         ::testing::Values(text_case{"/usr/bin/velkora", "velkora"},
                                           text_case{"/opt/VELKORA.EXE", "Velkora"},
                                           text_case{"ReZoDiz.tar.gz", "Rezodiz"}, text_case{"/a.b/pROG", "prog"},
                                           text_case{"/x/ÄBC.d", "Äbc"}, text_case{"/x/.hidden", ""}));

class full_stop_rule : public ::testing::TestWithParam<text_case> {};

TEST_P(full_stop_rule, AppendedWhenLastCharacterSortsAfterStop) {
  EXPECT_EQ(exception_text(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(Cases, full_stop_rule,
                         ::testing::Values(text_case{"", ""}, text_case{"boom", "boom."}, text_case{"done.", "done."},
                                           text_case{"why!", "why!"}, text_case{"(x)", "(x)"}, text_case{"a-", "a-"},
                                           text_case{"1/", "1/."}, text_case{"9", "9."}, text_case{"失敗", "失敗."}));

TEST(message_boxes, HaveTheButtonsAndIconOfTheirKind) {
  auto message = make_box(box_kind::message, "t", "c");
  EXPECT_EQ(message->buttons().size(), 1);
  EXPECT_EQ(message->icon(), QMessageBox::NoIcon);
  auto ask = make_box(box_kind::ok_cancel, "t", "c");
  EXPECT_EQ(ask->buttons().size(), 2);
  EXPECT_EQ(ask->defaultButton(), ask->button(QMessageBox::Ok));
  EXPECT_EQ(ask->button(QMessageBox::Cancel)->text(), "キャンセル");
  EXPECT_EQ(ask->icon(), QMessageBox::NoIcon);
  auto error = make_box(box_kind::exception, "t", "c");
  EXPECT_EQ(error->buttons().size(), 1);
  EXPECT_EQ(error->icon(), QMessageBox::Critical);
}

TEST(message_boxes, HookRecordsAndAnswers) {
  box_answers boxes;
  boxes.then_answer(false);
  EXPECT_FALSE(MessageBox("本当に?", "Caution!"));
  EXPECT_TRUE(MessageBox("again", "Caution!")) << "an empty queue answers OK";
  ShowMessage("hello");
  ASSERT_EQ(boxes.asked.size(), 3u);
  EXPECT_EQ(boxes.asked[0].kind, box_kind::ok_cancel);
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].text), "本当に?");
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].caption), "Caution!");
  EXPECT_EQ(boxes.asked[2].kind, box_kind::message);
  EXPECT_EQ(QString::fromStdString(boxes.asked[2].caption), application_title());
}

// An object whose event handler throws, as a handler with a bug would.
class thrower : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("disk on fire");
    return QObject::event(e);
  }
};

TEST(exception_display, ShowsTextWithStopAndGoesOn) {
  box_answers boxes;
  thrower target;
  QEvent event(QEvent::User);
  QApplication::sendEvent(&target, &event);
  QApplication::sendEvent(&target, &event);
  ASSERT_EQ(boxes.asked.size(), 2u) << "the program went on after the first";
  EXPECT_EQ(boxes.asked[0].kind, box_kind::exception);
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].text), "disk on fire.");
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].caption), application_title());
}

}  // namespace
}  // namespace velkora
