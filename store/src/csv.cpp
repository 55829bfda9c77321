#include "store/csv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "crypto/wipe.h"
#include "posix_io.h"

namespace velkora {
namespace {

constexpr char quote = '"';
// Worst line: three fields of 40 quotes, each doubled and quoted, 2 commas, LF.
constexpr std::size_t line_max = 3 * (2 * field_text_max + 2) + 3;

bool is_break(char c) { return c == '\n' || c == '\r'; }

// Zeroes the whole buffer, not just the used part, then empties the string.
void wipe_string(std::string& s) {
  s.resize(s.capacity());
  secure_wipe(s.data(), s.size());
  s.clear();
}

void append_field(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out.push_back(quote);
  for (char c : text) {
    if (c == quote) out.push_back(quote);
    out.push_back(c);
  }
  out.push_back(quote);
}

// A cursor over the text that counts physical lines (LF, CR LF, lone CR).
class reader {
 public:
  explicit reader(std::string_view s) : s_(s) {}

  bool at_end() const { return pos_ >= s_.size(); }
  int line() const { return line_; }

  bool only_breaks_left() const {
    return s_.find_first_not_of("\r\n", pos_) == std::string_view::npos;
  }

  // Reads one row; the first three fields go to row, later ones are dropped.
  csv_status read_row(entry_row& row, int& fields, std::string& scratch) {
    std::string* const slots[] = {&row.target, &row.id, &row.passwd};
    for (fields = 0;; ++fields) {
      std::string& out = fields < 3 ? *slots[fields] : scratch;
      out.reserve(field_text_max);
      const csv_status status = read_field(out);
      if (&out == &scratch) wipe_string(scratch);
      if (status != csv_status::ok) return status;
      if (at_end()) break;
      if (is_break(s_[pos_])) {
        skip_break();
        break;
      }
      ++pos_;  // the comma
    }
    ++fields;
    return csv_status::ok;
  }

 private:
  static void keep(std::string& out, char c) {
    if (out.size() < static_cast<std::size_t>(field_text_max)) out.push_back(c);
  }

  // Whether the break byte at pos_ ends a line break (LF, or CR not before LF).
  bool completes_break() const {
    return s_[pos_] == '\n' || pos_ + 1 >= s_.size() || s_[pos_ + 1] != '\n';
  }

  void skip_break() {
    if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  csv_status read_field(std::string& out) {
    if (at_end() || s_[pos_] != quote) {
      for (; !at_end() && s_[pos_] != ',' && !is_break(s_[pos_]); ++pos_) keep(out, s_[pos_]);
      return csv_status::ok;
    }
    for (++pos_; !at_end(); ++pos_) {
      const char c = s_[pos_];
      if (c == quote) {
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == quote) {
          keep(out, quote);
          ++pos_;
          continue;
        }
        ++pos_;
        const bool ends = at_end() || s_[pos_] == ',' || is_break(s_[pos_]);
        return ends ? csv_status::ok : csv_status::text_after_quote;
      }
      if (is_break(c) && completes_break()) ++line_;
      keep(out, c);
    }
    return csv_status::unterminated_quote;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// Replaces s with a zero-filled buffer of n bytes holding s's bytes first.
void grow_wiping(std::string& s, std::size_t n) {
  std::string bigger(n, '\0');
  std::memcpy(bigger.data(), s.data(), s.size());
  wipe_string(s);
  s.swap(bigger);
}

// Reads fd to its end into buf[0..len); false on a read error or a file
// larger than csv_file_max.
bool read_all(int fd, std::string& buf, std::size_t& len) {
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0 && st.st_size >= 0;
  if (sized && static_cast<std::size_t>(st.st_size) > csv_file_max) return false;
  // One byte more than the size, so the end is seen without growing.
  buf.assign(sized ? static_cast<std::size_t>(st.st_size) + 1 : 4096, '\0');
  for (len = 0;;) {
    if (len == buf.size()) {
      if (len > csv_file_max) return false;
      grow_wiping(buf, 2 * len);
    }
    const ssize_t n = ::read(fd, buf.data() + len, buf.size() - len);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return len <= csv_file_max;
    len += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string format_csv(std::span<const entry> entries) {
  std::string out;
  out.reserve(entries.size() * line_max);  // no reallocation leaves copies behind
  for (const entry& e : entries) {
    append_field(out, field_text(e.target));
    out.push_back(',');
    append_field(out, field_text(e.id));
    out.push_back(',');
    append_field(out, field_text(e.passwd));
    out.push_back('\n');
  }
  return out;
}

csv_rows parse_csv(std::string_view bytes) {
  csv_rows result;
  result.rows.reserve(table_capacity);  // rows never move, so none is left unwiped
  reader in(bytes);
  entry_row spare;
  std::string scratch;
  while (!in.at_end() && !in.only_breaks_left()) {
    const bool kept = result.rows.size() < static_cast<std::size_t>(table_capacity);
    entry_row& row = kept ? result.rows.emplace_back() : spare;
    const int start = in.line();
    int fields = 0;
    csv_status status = in.read_row(row, fields, scratch);
    if (status == csv_status::ok && fields < 3) status = csv_status::too_few_fields;
    if (!kept) wipe_row(spare);
    if (status != csv_status::ok) {
      wipe_rows(result.rows);
      result.status = status;
      result.line = start;
      result.rows_left_out = 0;
      return result;
    }
    if (!kept) ++result.rows_left_out;
  }
  return result;
}

csv_status write_csv_file(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return csv_status::cannot_write;
  // The mode is set before truncating, so a file we may not restrict is kept.
  bool ok = ::fchmod(fd, 0600) == 0 && ::ftruncate(fd, 0) == 0 &&
            write_all(fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) &&
            ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  return ok ? csv_status::ok : csv_status::cannot_write;
}

csv_status read_csv_file(const std::string& path, std::string& bytes) {
  wipe_string(bytes);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return csv_status::cannot_open;
  std::string buf;
  std::size_t len = 0;
  const bool ok = read_all(fd, buf, len);
  ::close(fd);
  if (!ok) {
    wipe_string(buf);
    return csv_status::cannot_open;
  }
  buf.resize(len);  // shrinking keeps the buffer; nothing is copied
  bytes.swap(buf);
  return csv_status::ok;
}

csv_status export_csv(const std::string& path, std::span<const entry> entries) {
  std::string bytes = format_csv(entries);
  const csv_status status = write_csv_file(path, bytes);
  wipe_string(bytes);
  return status;
}

csv_rows import_csv(const std::string& path) {
  std::string bytes;
  if (read_csv_file(path, bytes) != csv_status::ok) {
    csv_rows failed;
    failed.status = csv_status::cannot_open;
    return failed;
  }
  csv_rows result = parse_csv(bytes);
  wipe_string(bytes);
  return result;
}

void wipe_row(entry_row& row) {
  wipe_string(row.target);
  wipe_string(row.id);
  wipe_string(row.passwd);
}

void wipe_rows(std::vector<entry_row>& rows) {
  for (entry_row& row : rows) wipe_row(row);
  rows.clear();
}

}  // namespace velkora
