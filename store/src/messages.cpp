// Message prefixes and the one channel to the display.
//
// The prefixes are stored as CP932 bytes (made with iconv -f UTF-8 -t CP932)
// because the display receives the same bytes as the rest of the store; the
// Japanese text of each is in the comment beside it.
#include "store/messages.h"

#include <utility>

namespace velkora {

namespace {

message_display installed_display;

std::string_view prefix_of(int kind) {
  switch (kind) {
    case msg_table_full:  // "これ以上登録できません "
      return "\x82\xB1\x82\xEA\x88\xC8\x8F\xE3\x93o\x98^\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1 ";
    case msg_cannot_open:  // "データファイルを開けません "
      return "\x83"
             "f\x81[\x83^\x83t\x83@\x83"
             "C\x83\x8B\x82\xF0\x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1 ";
    case msg_damaged:  // "データファイルが壊れています "
      return "\x83"
             "f\x81[\x83^\x83t\x83@\x83"
             "C\x83\x8B\x82\xAA\x89\xF3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7 ";
    case msg_cannot_create_csv:
      return "Can not open save file ";
    case msg_encrypt_failed:  // "暗号化に失敗しました "
      return "\x88\xC3\x8D\x86\x89\xBB\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD ";
    case msg_bad_pass_phrase:  // "利用できないPass phraseです "
      return "\x97\x98\x97p\x82\xC5\x82\xAB\x82\xC8\x82\xA2Pass phrase\x82\xC5\x82\xB7 ";
    default:
      return "Unknown error";
  }
}

}  // namespace

message_display set_message_display(message_display display) {
  return std::exchange(installed_display, std::move(display));
}

std::string compose_error(int kind, std::string_view detail) {
  std::string text(prefix_of(kind));
  text.append(detail);
  return text;
}

void show_error(int kind, std::string_view detail) { show_text(compose_error(kind, detail)); }

void show_text(std::string_view cp932_text) {
  if (installed_display) installed_display(cp932_text);
}

}  // namespace velkora
