// The entry table: the whole of the user's data while the program runs.
//
// One fixed array of 100 entries and the count in use, process-wide, never
// freed. The byte image of the used part is what the data file encrypts, so
// the layout below is part of the file format. All text is CP932 bytes;
// widths and limits count bytes, and a cut may split a double-byte character.
// A strong book (store/book_format.h) keeps its entries in strong_table
// instead, UTF-8 of up to 255 bytes a field, under the same entry_count; the
// operations below work on the table of the open book's format.
// Single-threaded: only the UI thread touches the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

inline constexpr int field_bytes = 41;  // 40 text bytes and a NUL
inline constexpr int field_text_max = 40;
inline constexpr int entry_bytes = 123;
inline constexpr int table_capacity = 100;
inline constexpr int table_bytes = 12300;

struct entry {
  char target[field_bytes];  // what the password is for
  char id[field_bytes];      // user ID or account name
  char passwd[field_bytes];  // the password, in clear
};
static_assert(sizeof(entry) == entry_bytes, "entry is part of the file format");
static_assert(entry_bytes == 3 * field_bytes);
static_assert(table_bytes == table_capacity * entry_bytes);

// Entries 0 .. entry_count - 1 are in use, in display order.
extern entry entry_table[table_capacity];
extern std::int32_t entry_count;

inline constexpr int strong_field_bytes = 256;  // 255 bytes of UTF-8 and a NUL

struct strong_entry {
  char target[strong_field_bytes];
  char id[strong_field_bytes];
  char passwd[strong_field_bytes];
};
extern strong_entry strong_table[table_capacity];

// The fields of an entry by number, in the grid's order.
inline constexpr int field_target = 0, field_id = 1, field_passwd = 2;

// The text of field 0 (target), 1 (id) or 2 (passwd) of entry index
// (0 <= index < entry_count) in the open book's table.
std::string_view entry_text(int index, int field);
// The three texts of the entry, as a row to wipe when done.
struct entry_row;
entry_row entry_texts(int index);

// Copies at most 40 bytes of text, NUL-fills the rest of bytes 0..39 and
// sets byte 40 to NUL.
void store_field(char (&field)[field_bytes], std::string_view text);

// The text of a field: up to its first NUL, never more than 40 bytes, so a
// field loaded without a NUL is cut at byte 40 and nothing reads past it.
std::string_view field_text(const char (&field)[field_bytes]);

// The texts below are cut to what a field of the open book's table holds
// (40 bytes, or 255 in a strong book); callers check first.

// Stores into slot entry_count and counts it. False, changing nothing, when
// the table already holds 100 entries.
bool append_entry(std::string_view target, std::string_view id, std::string_view passwd);

// Stores the three texts into entry index (0 <= index < entry_count).
void replace_entry(int index, std::string_view target, std::string_view id, std::string_view passwd);

// Lowers the count, then copies each later entry's fields down by one as
// NUL-terminated strings. The vacated last slot is not cleared.
// (0 <= index < entry_count.)
void remove_entry(int index);

struct entry_row {
  std::string target, id, passwd;
};

// Rows and texts hold passwords in clear: wipe them when done.
// Zeroes the whole buffer of s, then empties it.
void wipe_text(std::string& s);
// Wipes the text of the row and empties its fields.
void wipe_row(entry_row& row);
// Wipes the text of every row and empties the vector.
void wipe_rows(std::vector<entry_row>& rows);

// The entry whose three texts (field_text) are exactly the row's: index
// when that entry is one, else the first that is; -1 when none is.
int find_entry(const entry_row& row, int index);

// Stores rows into entries 0, 1, ... (at most 100) and sets entry_count to
// their number.
void replace_all(std::span<const entry_row> rows);

// The rows of the open book's table, to wipe when done.
std::vector<entry_row> all_rows();

// The stored image: the first entry_count * 123 bytes of the classic table.
std::span<const std::uint8_t> table_image();

// Copies an image over the start of the table and sets entry_count. False,
// changing nothing, unless n is a multiple of 123 and at most 12300.
bool put_image(const std::uint8_t* bytes, std::size_t n);

}  // namespace velkora
