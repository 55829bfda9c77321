#include "field_rule.h"

#include "store/entry_table.h"
#include "ui/main.h"
#include "ui/platform/text.h"

namespace velkora {

field_check check_field(int field, std::string_view text) {
  // A field is one line: the grid shows one, and the CSV export could not
  // write it back.
  if (text.find_first_of("\r\n") != std::string_view::npos)
    return {std::nullopt, arg_text("%1 の欄に改行があります。1行の文字だけを登録できます。", {column_titles[field]})};
  cp932_conversion converted = to_cp932(text);
  if (!converted.bytes)
    return {std::nullopt, arg_text("%1 の欄の%2", {column_titles[field], cp932_refusal_text(converted.refused)})};
  if (converted.bytes->size() > static_cast<std::size_t>(field_text_max)) {
    wipe_text(*converted.bytes);
    return {std::nullopt,
            arg_text("%1 の欄が長すぎます。%2", {column_titles[field], cp932_length_text(field_text_max)})};
  }
  return {std::move(converted.bytes), std::string()};
}

}  // namespace velkora
