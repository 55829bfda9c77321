// The entry table and the few operations the commands perform on it.
#include "store/entry_table.h"

#include <algorithm>
#include <cstring>

#include "crypto/wipe.h"
#include "store/book_format.h"

namespace velkora {

entry entry_table[table_capacity];
strong_entry strong_table[table_capacity];
std::int32_t entry_count = 0;

namespace {

bool strong_open() { return open_book_format() == book_format::strong; }

template <std::size_t N>
void store_text(char (&field)[N], std::string_view text) {
  const std::size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, N - n);
}

template <std::size_t N>
std::string_view text_of(const char (&field)[N]) {
  const void* nul = std::memchr(field, '\0', N - 1);
  return {field, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : N - 1};
}

void store_strong(strong_entry& e, std::string_view target, std::string_view id, std::string_view passwd) {
  store_text(e.target, target);
  store_text(e.id, id);
  store_text(e.passwd, passwd);
}

// Copies a field's text and its NUL, leaving the bytes after the NUL as they
// were; a source without NUL is cut at byte 40.
void copy_field_string(char (&to)[field_bytes], const char (&from)[field_bytes]) {
  const std::string_view text = field_text(from);
  std::memmove(to, text.data(), text.size());
  to[text.size()] = '\0';
}

void store_entry(entry& e, std::string_view target, std::string_view id, std::string_view passwd) {
  store_field(e.target, target);
  store_field(e.id, id);
  store_field(e.passwd, passwd);
}

void store_at(int index, std::string_view target, std::string_view id, std::string_view passwd) {
  if (strong_open())
    store_strong(strong_table[index], target, id, passwd);
  else
    store_entry(entry_table[index], target, id, passwd);
}

}  // namespace

std::string_view entry_text(int index, int field) {
  if (strong_open()) {
    const strong_entry& e = strong_table[index];
    return text_of(field == field_target ? e.target : field == field_id ? e.id : e.passwd);
  }
  const entry& e = entry_table[index];
  return field_text(field == field_target ? e.target : field == field_id ? e.id : e.passwd);
}

entry_row entry_texts(int index) {
  return {std::string(entry_text(index, field_target)), std::string(entry_text(index, field_id)),
          std::string(entry_text(index, field_passwd))};
}

std::vector<entry_row> all_rows() {
  std::vector<entry_row> rows;
  rows.reserve(static_cast<std::size_t>(entry_count));  // never moves, so none is left unwiped
  for (int i = 0; i < entry_count; ++i) rows.push_back(entry_texts(i));
  return rows;
}

void store_field(char (&field)[field_bytes], std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), field_text_max);
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, field_bytes - n);
}

std::string_view field_text(const char (&field)[field_bytes]) {
  const void* nul = std::memchr(field, '\0', field_text_max);
  const std::size_t n = nul ? static_cast<const char*>(nul) - field : field_text_max;
  return {field, n};
}

bool append_entry(std::string_view target, std::string_view id, std::string_view passwd) {
  if (entry_count >= table_capacity) return false;
  store_at(entry_count, target, id, passwd);
  ++entry_count;
  return true;
}

void replace_entry(int index, std::string_view target, std::string_view id, std::string_view passwd) {
  store_at(index, target, id, passwd);
}

void remove_entry(int index) {
  --entry_count;
  if (strong_open()) {
    for (int j = index; j < entry_count; ++j) strong_table[j] = strong_table[j + 1];
    secure_wipe_object(strong_table[entry_count]);
    return;
  }
  for (int j = index; j < entry_count; ++j) {
    copy_field_string(entry_table[j].target, entry_table[j + 1].target);
    copy_field_string(entry_table[j].id, entry_table[j + 1].id);
    copy_field_string(entry_table[j].passwd, entry_table[j + 1].passwd);
  }
}

int find_entry(const entry_row& row, int index) {
  auto holds = [&row](int i) {
    return entry_text(i, field_target) == row.target && entry_text(i, field_id) == row.id &&
           entry_text(i, field_passwd) == row.passwd;
  };
  if (index >= 0 && index < entry_count && holds(index)) return index;
  for (int i = 0; i < entry_count; ++i)
    if (holds(i)) return i;
  return -1;
}

void replace_all(std::span<const entry_row> rows) {
  const std::size_t n = std::min<std::size_t>(rows.size(), table_capacity);
  for (std::size_t i = 0; i < n; ++i) store_at(static_cast<int>(i), rows[i].target, rows[i].id, rows[i].passwd);
  if (strong_open())
    for (std::size_t i = n; i < table_capacity; ++i) secure_wipe_object(strong_table[i]);
  entry_count = static_cast<std::int32_t>(n);
}

std::span<const std::uint8_t> table_image() {
  return {reinterpret_cast<const std::uint8_t*>(entry_table), static_cast<std::size_t>(entry_count) * entry_bytes};
}

bool put_image(const std::uint8_t* bytes, std::size_t n) {
  if (n % entry_bytes != 0 || n > table_bytes) return false;
  if (n > 0) std::memcpy(entry_table, bytes, n);
  entry_count = static_cast<std::int32_t>(n / entry_bytes);
  return true;
}

void wipe_text(std::string& s) {
  s.resize(s.capacity());
  secure_wipe(s.data(), s.size());
  s.clear();
}

void wipe_row(entry_row& row) {
  wipe_text(row.target);
  wipe_text(row.id);
  wipe_text(row.passwd);
}

void wipe_rows(std::vector<entry_row>& rows) {
  for (entry_row& row : rows) wipe_row(row);
  rows.clear();
}

}  // namespace velkora
