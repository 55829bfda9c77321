// The password generator of the add and change dialogs: what it fills in,
// what OK then stores, the choices kept for the next dialog in the user's
// profile, and the draws through the random source's seam.
#include <QCheckBox>
#include <QLabel>
#include <map>

#include "edit_support.h"
#include "profile_support.h"
#include "store/password_generator.h"
#include "store/settings.h"

namespace velkora {
namespace {

using namespace velkora::test;

// The settings go to a profile of the test's own.
class generator_test : public edit_test {
 protected:
  ~generator_test() override { set_random_source({}); }
  own_profile profile{dir.path()};
};

modal_script::action generate_then(std::function<void(Tinput_data_form&)> then) {
  return [then](form& shown) {
    auto& d = dynamic_cast<Tinput_data_form&>(shown);
    click(d.gen_button);
    then(d);
  };
}

TEST_F(generator_test, AGeneratedPasswordIsWhatOkStoresAndTheDefaultsHoldTheBooksSets) {
  start_with_rows("k", 1);
  std::string made;
  EXPECT_EQ(run([&] { click(window->change_button); }, {generate_then([&](Tinput_data_form& d) {
                  EXPECT_EQ(d.length_edit->text(), "20");
                  made = d.passwd_edit->text().toStdString();
                  EXPECT_EQ(d.passwd_edit->echoMode(), QLineEdit::Password) << "masked as the grid is";
                  click(d.ok_button);
                })}),
            1);
  ASSERT_EQ(made.size(), 20u);
  for (char c : made) EXPECT_NE(password_alphabet({}).find(c), std::string::npos) << c;
  EXPECT_EQ(made.find('\\'), std::string::npos);
  EXPECT_EQ(row_of(0).passwd, made) << "the change stores the generated password, not the old one";
  EXPECT_EQ(row_of(0).target, "target-0");
}

TEST_F(generator_test, ChoicesMadeInTheDialogAreTheNextDialogsAndStayInTheProfile) {
  start_with_rows("k", 1);
  EXPECT_EQ(run([&] { click(window->add_button); }, {[](form& shown) {
                  auto& d = dynamic_cast<Tinput_data_form&>(shown);
                  retype(d.length_edit, "8");
                  d.symbols_check->setChecked(false);
                  d.upper_check->setChecked(false);
                  click(d.gen_button);
                  const QString p = d.passwd_edit->text();
                  EXPECT_EQ(p.size(), 8);
                  for (QChar c : p) EXPECT_TRUE(c.isLower() || c.isDigit()) << p.toStdString();
                  click(d.cancel_button);
                }}),
            1);
  EXPECT_EQ(entry_count, 1) << "cancelled: nothing added";
  EXPECT_EQ(load_settings().recipe, (password_recipe{8, true, false, true, false}));
  EXPECT_EQ(run([&] { click(window->add_button); }, {[](form& shown) {
                  auto& d = dynamic_cast<Tinput_data_form&>(shown);
                  EXPECT_EQ(d.length_edit->text(), "8");
                  EXPECT_FALSE(d.symbols_check->isChecked());
                  EXPECT_TRUE(d.digits_check->isChecked());
                  click(d.cancel_button);
                }}),
            1);
}

struct refusal_case {
  const char* name;
  QString length;
  bool any_set;
  QString said;
};

class generator_refuses : public generator_test, public ::testing::WithParamInterface<refusal_case> {};

TEST_P(generator_refuses, SaysWhyAndLeavesThePasswordAsItWas) {
  const refusal_case& c = GetParam();
  Tinput_data_form dialog(nullptr);
  dialog.set_entry("t", "i", "old");
  retype(dialog.length_edit, c.length);
  for (QCheckBox* box : {dialog.lower_check, dialog.upper_check, dialog.digits_check, dialog.symbols_check})
    box->setChecked(c.any_set);
  click(dialog.gen_button);
  EXPECT_EQ(box_texts(), std::vector<QString>{c.said});
  EXPECT_EQ(dialog.passwd_edit->text(), "old");
  EXPECT_FALSE(dialog.generated());
}

INSTANTIATE_TEST_SUITE_P(
    Table, generator_refuses,
    ::testing::Values(refusal_case{"too_short", "3", true, QStringLiteral("文字数は4から40までの数で指定してください")},
                      refusal_case{"too_long", "41", true, QStringLiteral("文字数は4から40までの数で指定してください")},
                      refusal_case{"no_number", "ab", true,
                                   QStringLiteral("文字数は4から40までの数で指定してください")},
                      refusal_case{"no_set", "20", false, QStringLiteral("使う文字の種類を一つ以上選んでください")}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes 0..255 in turn: over whole cycles of the accepted bytes, every
// letter must come out equally often through the dialog's button.
TEST_F(generator_test, DrawsThroughTheDialogSpreadEvenly) {
  unsigned next = 0;
  set_random_source([&](unsigned char* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(next++ % 256);
    return true;
  });
  Tinput_data_form dialog(nullptr);
  dialog.set_recipe({18, true, false, false, false});
  std::map<QChar, int> counts;
  for (int i = 0; i < 13 * 10; ++i) {  // 10 cycles of the 234 bytes below 256 - 256 % 26, 18 a click
    click(dialog.gen_button);
    for (QChar c : dialog.passwd_edit->text()) ++counts[c];
  }
  ASSERT_EQ(counts.size(), 26u);
  for (const auto& [c, n] : counts) EXPECT_EQ(n, 90) << QString(c).toStdString();
}

}  // namespace
}  // namespace velkora
