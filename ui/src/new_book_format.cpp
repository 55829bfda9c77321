#include "ui/new_book_format.h"

#include "ui/platform/modal.h"

namespace velkora {

namespace {

bool offered = false;

}  // namespace

void offer_strong_format_to_new_books(bool on) { offered = on; }
bool strong_format_offered_to_new_books() { return offered; }

Tnew_book_form::Tnew_book_form(widget* owner)
    : form(owner),
      Label1(make_label(this, "新しいデータファイルを作ります。保存する形式を選んでください。", 8, 12)),
      strong_label(
          make_label(this, "盗まれても推測で開かれにくい形式です。この版からのVelkoraでだけ開けます。", 168, 45)),
      classic_label(make_label(this, "ほかのビルドでも開けますが、盗まれると推測で開かれやすい形式です。", 168, 77)),
      strong_button(make_button(this, "強い形式で保存", {8, 40, 150, 25}, [this] { strong_buttonClick(); })),
      classic_button(make_button(this, "従来の形式で保存", {8, 72, 150, 25}, [this] { classic_buttonClick(); })),
      cancel_button(make_button(this, "やめとく", {8, 112, 150, 25}, [this] { cancel_buttonClick(); })) {
  set_caption("新しいデータファイルの形式");
  set_outer_size(610, 180);
  set_tab_order({strong_button, classic_button, cancel_button});
  set_cancel_button(*cancel_button);
  set_focus(*strong_button);
}

void Tnew_book_form::strong_buttonClick() {
  chosen_ = book_format::strong;
  set_modal_result(mr_ok);
}

void Tnew_book_form::classic_buttonClick() {
  chosen_ = book_format::classic;
  set_modal_result(mr_ok);
}

void Tnew_book_form::cancel_buttonClick() { set_modal_result(mr_cancel); }

}  // namespace velkora
