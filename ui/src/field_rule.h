// The one rule by which a field of an entry takes a text, typed into the
// entry dialog or brought by another program's export or a conversion: the
// bytes the book stores, or why it cannot store the text as it is. Nothing
// is cut or altered: a text too long, holding a line break, or holding a
// character the book's encoding would not give back as itself, is refused,
// and the refusal names the field by its column title. By the book's
// format (store/book_format.h): a classic book holds 40 bytes of CP932 a
// field, a strong one 255 bytes of UTF-8 of any character but NUL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/book_format.h"

namespace velkora {

struct field_check {
  std::optional<std::string> bytes;  // what the field stores; the caller wipes it
  std::string refusal;               // empty when bytes holds the field
};

// field: 0 (target), 1 (id) or 2 (passwd); text: UTF-8; format: the
// book's the field goes into, by default the open one's.
field_check check_field(int field, std::string_view text, book_format format = open_book_format());

}  // namespace velkora
