// The one rule by which a field of an entry takes a text, typed into the
// entry dialog or brought by another program's export: the bytes the book
// stores, or why it cannot store the text as it is. Nothing is cut or
// altered: a text too long, holding a line break, or holding a character
// the book's encoding would not give back as itself, is refused, and the
// refusal names the field by its column title.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkora {

struct field_check {
  std::optional<std::string> bytes;  // what the field stores; the caller wipes it
  std::string refusal;               // empty when bytes holds the field
};

// field: 0 (target), 1 (id) or 2 (passwd); text: UTF-8.
field_check check_field(int field, std::string_view text);

}  // namespace velkora
