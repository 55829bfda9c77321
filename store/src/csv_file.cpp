// The CSV files: reading one whole, and writing one without harming the
// data file or leaving a partial new file behind.
#include <cstring>

#include "file_io.h"
#include "os/dir.h"
#include "os/file.h"
#include "store/csv.h"
#include "store/data_file_format.h"
#include "store/strong_book.h"

namespace velkora {
namespace {

constexpr const char* book_names[] = {data_file_name, strong_book_name};

// Whether the file st describes is a book file of data_dir.
bool is_data_file(const os::file_info& st, const directory& data_dir) {
  for (const char* name : book_names) {
    const std::optional<os::file_info> data = os::info(data_dir, name, true);
    if (data && data->id == st.id) return true;
  }
  return false;
}

bool is_book_name(const std::string& name) {
  for (const char* book : book_names)
    if (name == book) return true;
  return false;
}

// Removes name from dir if it is still the file st describes.
void remove_created(const directory& dir, const std::string& name, const os::file_info& st) {
  const std::optional<os::file_info> now = os::info(dir, name.c_str(), false);
  if (now && now->id == st.id) os::remove(dir, name.c_str());
}

// Opens name in dir for writing: an existing file (links followed), or a
// new one made here owner-only (created tells which).
os::file open_for_export(const directory& dir, const std::string& name, bool& created) {
  created = false;
  os::error why = os::error::none;
  os::file f = os::open_for_write(dir, name.c_str(), &why);
  if (f.valid() || why != os::error::absent) return f;
  // Never over an existing name: a dangling link is not followed to make a
  // file elsewhere.
  os::file made = os::create_owner_only(dir, name.c_str());
  created = made.valid();
  return made;
}

csv_status write_in(const directory& dir, const std::string& name, std::string_view bytes, const directory& data_dir) {
  const std::optional<os::file_info> here = os::info(dir), data_here = os::info(data_dir);
  if (!here || !data_here) return csv_status::cannot_write;
  if (here->id == data_here->id && is_book_name(name)) return csv_status::is_data_file;
  bool created = false;
  os::file f = open_for_export(dir, name, created);
  if (!f.valid()) return csv_status::cannot_write;
  const std::optional<os::file_info> st = os::info(f);
  const bool data = st && is_data_file(*st, data_dir);
  if (!st || data || !st->regular) {
    f.close();
    if (created && st) remove_created(dir, name, *st);
    return data ? csv_status::is_data_file : csv_status::cannot_write;
  }
  // The mode is set before truncating, so a file of ours we may not restrict
  // is kept; another user's file keeps the mode its owner gave it.
  bool ok = os::restrict_to_owner(f, *st);
  ok = ok && os::truncate(f, 0) && os::write_all(f, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ok = os::sync_and_close(f) && ok;
  if (!ok && created) remove_created(dir, name, *st);
  return ok ? csv_status::ok : csv_status::cannot_write;
}

}  // namespace

csv_status write_csv_file(const std::string& path, std::string_view bytes, const directory& data_dir) {
  const os::path_parts parts = os::split_path(path);
  if (parts.name.empty() || parts.name == "." || parts.name == "..") return csv_status::cannot_write;
  const directory dir = directory::at(parts.dir);
  if (!dir.valid()) return csv_status::cannot_write;
  return write_in(dir, parts.name, bytes, data_dir);
}

csv_status read_csv_file(const std::string& path, std::string& bytes) {
  wipe_text(bytes);
  os::file f = os::open_regular(directory::current_by_name(), path.c_str());
  if (!f.valid()) return csv_status::cannot_open;
  return read_whole(f, csv_file_max, bytes) ? csv_status::ok : csv_status::cannot_open;
}

namespace {

csv_export_result write_export(const std::string& path, std::string bytes, const directory& data_dir) {
  const csv_status status = write_csv_file(path, bytes, data_dir);
  wipe_text(bytes);
  return {status, {}};
}

}  // namespace

csv_export_result export_csv(const std::string& path, std::span<const entry> entries, const directory& data_dir) {
  if (const std::optional<csv_place> field = unwritable_field(entries)) return {csv_status::unwritable_field, *field};
  return write_export(path, format_csv(entries), data_dir);
}

csv_export_result export_csv_utf8(const std::string& path, std::span<const entry_row> rows, const directory& data_dir) {
  if (const std::optional<csv_place> field = unwritable_field_utf8(rows)) return {csv_status::unwritable_field, *field};
  return write_export(path, format_csv_utf8(rows), data_dir);
}

csv_rows import_csv(const std::string& path, std::size_t cp932_field_max) {
  std::string bytes;
  if (read_csv_file(path, bytes) != csv_status::ok) {
    csv_rows failed;
    failed.status = csv_status::cannot_open;
    return failed;
  }
  csv_rows result = parse_csv(bytes, cp932_field_max);
  wipe_text(bytes);
  return result;
}

}  // namespace velkora
