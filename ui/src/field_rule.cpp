#include "field_rule.h"

#include "store/entry_table.h"
#include "ui/main.h"
#include "ui/platform/text.h"

namespace velkora {

namespace {

field_check refused(std::string refusal) { return {std::nullopt, std::move(refusal)}; }

std::string too_long_text(int field, book_format format) {
  const std::string limit =
      format == book_format::classic
          ? cp932_length_text(field_text_max)
          : arg_text("保存できるのは UTF-8 で%1バイト（半角英数字%1文字、かなや漢字なら%2文字）までです。",
                     {std::to_string(strong_field_max), std::to_string(strong_field_max / 3)});
  return arg_text("%1 の欄が長すぎます。%2", {column_titles[field], limit});
}

field_check classic_field(int field, std::string_view text) {
  cp932_conversion converted = to_cp932(text);
  if (!converted.bytes)
    return refused(arg_text("%1 の欄の%2", {column_titles[field], cp932_refusal_text(converted.refused)}));
  if (converted.bytes->size() > static_cast<std::size_t>(field_text_max)) {
    wipe_text(*converted.bytes);
    return refused(too_long_text(field, book_format::classic));
  }
  return {std::move(converted.bytes), std::string()};
}

field_check strong_field(int field, std::string_view text) {
  std::optional<std::string> bytes = to_strong_text(text);
  if (!bytes)
    return refused(arg_text("%1 の欄に保存できない文字 (U+0000) があります。その文字を取り除いてください。",
                            {column_titles[field]}));
  if (bytes->size() > strong_field_max) {
    wipe_text(*bytes);
    return refused(too_long_text(field, book_format::strong));
  }
  return {std::move(bytes), std::string()};
}

}  // namespace

field_check check_field(int field, std::string_view text, book_format format) {
  // A field is one line: the grid shows one, and the CSV export could not
  // write it back.
  if (text.find_first_of("\r\n") != std::string_view::npos)
    return refused(arg_text("%1 の欄に改行があります。1行の文字だけを登録できます。", {column_titles[field]}));
  return format == book_format::classic ? classic_field(field, text) : strong_field(field, text);
}

}  // namespace velkora
