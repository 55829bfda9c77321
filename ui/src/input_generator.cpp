// The password generator of the entry input dialog.
#include <charconv>
#include <optional>
#include <string>

#include "ui/input_data.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

constexpr int row1 = 136, row2 = 162;

std::optional<int> length_in(const std::string& text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

void Tinput_data_form::make_generator() {
  gen_button = make_button(this, "パスワード生成", {72, row1 - 2, 105, 25}, [this] { gen_buttonClick(); });
  length_label = make_label(this, "文字数", 188, row1 + 4);
  length_edit = make_edit(this, {230, row1, 36, 20});
  lower_check = make_check_box(this, "a-z", {72, row2, 52, 18}, true);
  upper_check = make_check_box(this, "A-Z", {126, row2, 52, 18}, true);
  digits_check = make_check_box(this, "0-9", {180, row2, 52, 18}, true);
  symbols_check = make_check_box(this, "記号", {234, row2, 60, 18}, true);
  set_recipe(recipe_);
}

void Tinput_data_form::set_recipe(const password_recipe& recipe) {
  recipe_ = recipe;
  set_edit_text(*length_edit, std::to_string(recipe.length));
  set_checked(*lower_check, recipe.lower);
  set_checked(*upper_check, recipe.upper);
  set_checked(*digits_check, recipe.digits);
  set_checked(*symbols_check, recipe.symbols);
}

password_recipe Tinput_data_form::recipe() const {
  password_recipe r;
  r.length = length_in(edit_text(*length_edit)).value_or(recipe_.length);
  r.lower = is_checked(*lower_check);
  r.upper = is_checked(*upper_check);
  r.digits = is_checked(*digits_check);
  r.symbols = is_checked(*symbols_check);
  return r;
}

void Tinput_data_form::gen_buttonClick() {
  const std::optional<int> length = length_in(edit_text(*length_edit));
  if (!length || *length < password_length_min || *length > password_length_max)
    return ShowMessage(arg_text("文字数は%1から%2までの数で指定してください",
                                {std::to_string(password_length_min), std::to_string(password_length_max)}));
  const password_recipe r = recipe();
  if (password_alphabet(r).empty()) return ShowMessage("使う文字の種類を一つ以上選んでください");
  std::optional<std::string> password = generate_password(r);
  if (!password) return ShowMessage("乱数が得られなかったため、パスワードを作れませんでした");
  set_edit_text(*passwd_edit, *password);
  wipe_text(*password);
  generated_ = true;
}

}  // namespace velkora
