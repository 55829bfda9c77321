#include "ui/lock_settings.h"

#include <charconv>
#include <string>

#include "store/settings.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/text.h"

namespace velkora {

Tlock_settings_form::Tlock_settings_form(widget* owner)
    : form(owner),
      Label1(make_label(this, "操作しないまま", 16, 20)),
      Label2(make_label(this, "分たつとロックする", 144, 20)),
      minutes_edit(make_edit(this, {100, 16, 40, 20})),
      Label3(make_label(this, "0 にすると、時間ではロックしません。", 16, 48)),
      ok_button(make_button(this, "ＯＫ", {40, 76, 105, 25}, [this] { ok_buttonClick(); })),
      cancel_button(make_button(this, "やめとく", {160, 76, 105, 25}, [this] { cancel_buttonClick(); })) {
  set_caption("自動ロックの設定");
  set_outer_size(310, 140);
  set_tab_order({minutes_edit, ok_button, cancel_button});
  set_cancel_button(*cancel_button);
  on_enter(*minutes_edit, [this] { ok_buttonClick(); });
  set_focus(*minutes_edit);
}

void Tlock_settings_form::set_minutes(int minutes) {
  minutes_ = minutes;
  set_edit_text(*minutes_edit, std::to_string(minutes));
}

void Tlock_settings_form::ok_buttonClick() {
  const std::string text = edit_text(*minutes_edit);
  int n = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < 0 || n > lock_minutes_max)
    return ShowMessage(arg_text("分数は 0 から %1 までの数で入力してください", {std::to_string(lock_minutes_max)}));
  minutes_ = n;
  set_modal_result(mr_ok);
}

void Tlock_settings_form::cancel_buttonClick() { set_modal_result(mr_cancel); }

}  // namespace velkora
