// The entry dialogs themselves: design, focus, tab order, stretching, and
// how they hand text in and out.
#include <QLabel>

#include "edit_support.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

using namespace velkora::test;

// Builds the input and delete dialogs on their own, without a main window, and holds their layout,
// texts and tab order against fixed values. Focus, keys and clicks need an open dialog, so a
// modal_script is set up before show_modal blocks, and it acts from inside that call. Text goes in
// through set_entry and comes out through entered as Shift-JIS bytes, while the widgets in between
// hold Unicode.
struct label_design {
  QLabel* label;
  QPoint at;
  QString text;
};

// Goes on after a mismatch, so one run reports all the wrong labels. The position check prints the
// expected text because two points alone would not tell which label moved.
void expect_labels(const std::vector<label_design>& labels) {
  for (const auto& l : labels) {
    EXPECT_EQ(l.label->pos(), l.at) << l.text.toStdString();
    EXPECT_EQ(l.label->text(), l.text);
  }
}

TEST(input_data_form, LaysOutThreeEditsThenOkAndCancel) {
  Tinput_data_form dialog(nullptr);
  EXPECT_EQ(qt_window(dialog).windowTitle(), "データ入力");
  EXPECT_EQ(qt_window(dialog).size(), QSize(340, 168 + Tinput_data_form::generator_height));
  expect_labels(
      {{dialog.Label1, {8, 16}, "ターゲット"}, {dialog.Label2, {24, 48}, "ID"}, {dialog.Label3, {8, 80}, "Password"}});
  // Stretched before first shown: client width 340 - left 72 - 2.
  EXPECT_EQ(dialog.target_edit->geometry(), QRect(72, 8, 266, 20));
  EXPECT_EQ(dialog.id_edit->geometry(), QRect(72, 40, 266, 20));
  EXPECT_EQ(dialog.passwd_edit->geometry(), QRect(72, 72, 266, 20));
  for (QLineEdit* edit : {dialog.target_edit, dialog.id_edit, dialog.passwd_edit}) {
    EXPECT_EQ(edit->echoMode(), edit == dialog.passwd_edit ? QLineEdit::Password : QLineEdit::Normal)
        << "only the password masked unless passwords are shown";
    EXPECT_EQ(edit->maxLength(), 32767) << "no limit of our own";
    EXPECT_TRUE(edit->text().isEmpty());
  }
  EXPECT_EQ(dialog.ok_button->geometry(), QRect(48, 104, 105, 25));
  EXPECT_EQ(dialog.ok_button->text(), "ＯＫ");
  EXPECT_EQ(dialog.cancel_button->geometry(), QRect(184, 104, 105, 25));
  EXPECT_EQ(dialog.cancel_button->text(), "やめとく");

  EXPECT_EQ(dialog.target_edit->nextInFocusChain(), dialog.id_edit);
  EXPECT_EQ(dialog.id_edit->nextInFocusChain(), dialog.passwd_edit);
  EXPECT_EQ(dialog.passwd_edit->nextInFocusChain(), dialog.ok_button);
  EXPECT_EQ(dialog.ok_button->nextInFocusChain(), dialog.cancel_button);
  // The generator below the buttons, after them in tab order.
  QWidget* after_cancel = dialog.cancel_button->nextInFocusChain();
  while (after_cancel->focusPolicy() == Qt::NoFocus) after_cancel = after_cancel->nextInFocusChain();
  EXPECT_EQ(after_cancel, dialog.gen_button);
  EXPECT_EQ(dialog.gen_button->text(), QStringLiteral("パスワード生成"));
  EXPECT_GT(dialog.gen_button->y(), dialog.ok_button->geometry().bottom());
  EXPECT_GT(qt_window(dialog).height(), dialog.symbols_check->geometry().bottom());

  modal_script script({[](form& shown) {
    auto& d = dynamic_cast<Tinput_data_form&>(shown);
    EXPECT_EQ(qt_window(d).focusWidget(), d.target_edit);
    press_key(d.target_edit, Qt::Key_Return);
    EXPECT_EQ(d.modal_result(), mr_none) << "Enter in an edit does not answer";
    press_key(d.target_edit, Qt::Key_Escape);
  }});
  EXPECT_EQ(dialog.show_modal(), mr_cancel) << "Escape is やめとく";
}

class input_data_resize : public ::testing::TestWithParam<int> {};

TEST_P(input_data_resize, EditsEndTwoPixelsFromTheRightEdge) {
  Tinput_data_form dialog(nullptr);
  qt_window(dialog).show();
  qt_window(dialog).resize(GetParam(), 168);
  QApplication::processEvents();
  ASSERT_EQ(qt_window(dialog).width(), GetParam());
  for (QLineEdit* edit : {dialog.target_edit, dialog.id_edit, dialog.passwd_edit}) {
    EXPECT_EQ(edit->x(), 72);
    EXPECT_EQ(edit->x() + edit->width(), GetParam() - 2);
  }
  EXPECT_EQ(dialog.ok_button->pos(), QPoint(48, 104)) << "buttons stay";
}

// Narrower than the designed 340, the design itself, one pixel over it (edits 267 wide), and far
// wider.
INSTANTIATE_TEST_SUITE_P(Widths, input_data_resize, ::testing::Values(200, 340, 341, 640));

TEST(input_data_form, TextGoesInAndComesOutAsShiftJis) {
  Tinput_data_form dialog(nullptr);
  dialog.set_entry("\x83\x81\x81\x5b\x83\x8b", "alice", "p,w\"");  // メール
  EXPECT_EQ(dialog.target_edit->text(), "メール");
  // Lands after the text already set. 表 is 95 5c in Shift-JIS, and its second byte equals an ASCII
  // backslash, so handling the bytes one by one could damage it. The comma and quote come back
  // unescaped.
  type_text(dialog.passwd_edit, "表");
  auto row = dialog.entered();
  ASSERT_TRUE(row);
  EXPECT_EQ(*row, (entry_row{"\x83\x81\x81\x5b\x83\x8b", "alice", "p,w\"\x95\x5c"}));
}

TEST(input_data_form, RefusesTextShiftJisCannotHoldAndStaysOpen) {
  Tinput_data_form dialog(nullptr);
  box_answers boxes;
  modal_script script({[](form& shown) {
    auto& d = dynamic_cast<Tinput_data_form&>(shown);
    type_text(d.id_edit, "bob");
    commit_text(d.id_edit, QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(d.id_edit->text().size(), 5) << "the emoji arrived";
    click(d.ok_button);
    EXPECT_EQ(d.modal_result(), mr_none) << "refused text does not confirm";
    retype(d.id_edit, "bob");
    click(d.ok_button);
  }});
  EXPECT_EQ(dialog.show_modal(), mr_ok);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].text),
            QString::fromUtf8("ID の欄の「\xF0\x9F\x98\x80」(U+1F600) は Shift-JIS (CP932) "
                              "で表せないため、受け付けられません。その文字を取り除いてください。"));
  EXPECT_EQ(dialog.entered()->id, "bob");
}

TEST(delet_data_form, ShowsTheWholeEntryAndOpensOnCancel) {
  Tdelet_data_form dialog(nullptr, true);
  dialog.set_entry("bank", "bob", "s3cret");
  EXPECT_EQ(qt_window(dialog).windowTitle(), "データの削除");
  EXPECT_EQ(qt_window(dialog).size(), QSize(327, 156));
  expect_labels({{dialog.Label1, {8, 16}, "ターゲット"},
                 {dialog.Label2, {24, 40}, "ID"},
                 {dialog.Label3, {8, 64}, "Password"},
                 {dialog.target_name, {80, 16}, "bank"},
                 {dialog.id_name, {80, 40}, "bob"},
                 {dialog.passwd_name, {80, 64}, "s3cret"}});
  EXPECT_GE(dialog.passwd_name->width(), dialog.passwd_name->sizeHint().width()) << "whole text visible";
  EXPECT_EQ(dialog.ok_button->geometry(), QRect(8, 96, 145, 25));
  EXPECT_EQ(dialog.ok_button->text(), "ほんっとうに削除してしまう");
  EXPECT_EQ(dialog.cancel_button->geometry(), QRect(168, 96, 145, 25));
  EXPECT_EQ(dialog.cancel_button->text(), "やめとく");
  EXPECT_EQ(dialog.cancel_button->nextInFocusChain(), dialog.ok_button);

  modal_script script({[](form& shown) {
    auto& d = dynamic_cast<Tdelet_data_form&>(shown);
    EXPECT_EQ(qt_window(d).focusWidget(), d.cancel_button) << "opens on やめとく";
    press_key(d.cancel_button, Qt::Key_Return);  // Enter takes the focused やめとく
  }});
  EXPECT_EQ(dialog.show_modal(), mr_cancel);

  modal_script escape({[](form& shown) {
    auto& d = dynamic_cast<Tdelet_data_form&>(shown);
    d.ok_button->setFocus();
    press_key(d.ok_button, Qt::Key_Escape);
  }});
  EXPECT_EQ(dialog.show_modal(), mr_cancel) << "Escape is やめとく, even on the delete button";
}

TEST(delet_data_form, FieldCutInsideACharacterShowsWithoutHarm) {
  Tdelet_data_form dialog(nullptr);
  // 83 is the first byte of a two-byte character whose second byte is gone. It turns into one
  // U+FFFD, and the ab before it survives.
  dialog.set_entry("ab\x83", "", "");
  EXPECT_EQ(dialog.target_name->text(), QString("ab") + QChar(QChar::ReplacementCharacter));
}

}  // namespace
}  // namespace velkora
