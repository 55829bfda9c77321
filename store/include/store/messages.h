// The program's failure messages. show_error composes a fixed prefix for a
// message kind and the caller's detail, and hands the text (CP932 bytes) to
// the display that the UI installs at start. Nothing is logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velkora {

inline constexpr int msg_table_full = 1;         // これ以上登録できません
inline constexpr int msg_cannot_open = 2;        // データファイルを開けません
inline constexpr int msg_damaged = 3;            // データファイルが壊れています
inline constexpr int msg_cannot_create_csv = 4;  // Can not open save file
inline constexpr int msg_encrypt_failed = 5;     // 暗号化に失敗しました
inline constexpr int msg_bad_pass_phrase = 6;    // 利用できないPass phraseです

// Receives the complete message as CP932 bytes and returns when the user
// has seen it.
using message_display = std::function<void(std::string_view cp932_text)>;

// Installs the display (an empty one drops messages). Returns the old one.
message_display set_message_display(message_display display);

// Prefix of the kind (its trailing space included; "Unknown error" for
// kinds above 6 or negative) followed directly by detail. Any length.
std::string compose_error(int kind, std::string_view detail);

// Shows compose_error(kind, detail) through the installed display.
void show_error(int kind, std::string_view detail);

// Shows a text of the program's own (CP932 bytes) through the same display.
void show_text(std::string_view cp932_text);

}  // namespace velkora
