#include "save_guard.h"

#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "disk_observation.h"
#include "durable_write.h"
#include "file_io.h"
#include "os/dir.h"
#include "os/file.h"
#include "os/system.h"
#include "store/book_format.h"
#include "store/data_file.h"
#include "store/messages.h"
#include "wiped_buffer.h"

namespace velkora {

namespace {

// データファイルが他のプログラムによって書き換えられているため、保存しませんでした。
// 変更はこの画面にだけ残っています（CSV出力で書き出せます）。
constexpr char changed_by_other_text[] =
    "\x83\x66\x81\x5b\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x91\xbc\x82\xcc\x83\x76\x83\x8d"
    "\x83\x4f\x83\x89\x83\x80\x82\xc9\x82\xe6\x82\xc1\x82\xc4\x8f\x91\x82\xab\x8a\xb7\x82\xa6\x82\xe7"
    "\x82\xea\x82\xc4\x82\xa2\x82\xe9\x82\xbd\x82\xdf\x81\x41\x95\xdb\x91\xb6\x82\xb5\x82\xdc\x82\xb9"
    "\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42\x95\xcf\x8d\x58\x82\xcd\x82\xb1\x82\xcc\x89\xe6\x96\xca"
    "\x82\xc9\x82\xbe\x82\xaf\x8e\x63\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x69\x43\x53\x56\x8f"
    "\x6f\x97\xcd\x82\xc5\x8f\x91\x82\xab\x8f\x6f\x82\xb9\x82\xdc\x82\xb7\x81\x6a\x81\x42";

// 読み込んでいないデータファイルを上書きする前に、次の名前で残しました: (the name follows)
constexpr char kept_as_text[] =
    "\x93\xc7\x82\xdd\x8d\x9e\x82\xf1\x82\xc5\x82\xa2\x82\xc8\x82\xa2\x83\x66\x81\x5b\x83\x5e\x83\x74"
    "\x83\x40\x83\x43\x83\x8b\x82\xf0\x8f\xe3\x8f\x91\x82\xab\x82\xb7\x82\xe9\x91\x4f\x82\xc9\x81\x41"
    "\x8e\x9f\x82\xcc\x96\xbc\x91\x4f\x82\xc5\x8e\x63\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x3a\x20";

// 読み込んでいないデータファイルの控えを作れないため、保存しませんでした。データファイルはそのままです。
constexpr char cannot_keep_text[] =
    "\x93\xc7\x82\xdd\x8d\x9e\x82\xf1\x82\xc5\x82\xa2\x82\xc8\x82\xa2\x83\x66\x81\x5b\x83\x5e\x83\x74"
    "\x83\x40\x83\x43\x83\x8b\x82\xcc\x8d\x54\x82\xa6\x82\xf0\x8d\xec\x82\xea\x82\xc8\x82\xa2\x82\xbd"
    "\x82\xdf\x81\x41\x95\xdb\x91\xb6\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42"
    "\x83\x66\x81\x5b\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcd\x82\xbb\x82\xcc\x82\xdc\x82\xdc"
    "\x82\xc5\x82\xb7\x81\x42";

// データファイルのリンク先にファイルがないため、保存しませんでした。リンク先のフォ
// ルダを確認してください。変更はこの画面にだけ残っています（CSV出力で書き出せます）。
constexpr char link_target_missing_text[] =
    "\x83\x66\x81\x5b\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x83\x8a\x83\x93\x83\x4e\x90\xe6"
    "\x82\xc9\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x82\xc8\x82\xa2\x82\xbd\x82\xdf\x81\x41\x95\xdb"
    "\x91\xb6\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42\x83\x8a\x83\x93\x83\x4e"
    "\x90\xe6\x82\xcc\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xf0\x8a\x6d\x94\x46\x82\xb5\x82\xc4\x82\xad"
    "\x82\xbe\x82\xb3\x82\xa2\x81\x42\x95\xcf\x8d\x58\x82\xcd\x82\xb1\x82\xcc\x89\xe6\x96\xca\x82\xc9"
    "\x82\xbe\x82\xaf\x8e\x63\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x69\x43\x53\x56\x8f\x6f\x97"
    "\xcd\x82\xc5\x8f\x91\x82\xab\x8f\x6f\x82\xb9\x82\xdc\x82\xb7\x81\x6a\x81\x42";

// Later seconds tried when a backup name is taken.
constexpr int name_tries = 60;

backup_clock clock_stand_in;

std::time_t now() { return clock_stand_in ? clock_stand_in() : std::time(nullptr); }

std::string backup_name(const char* of, std::time_t t) {
  std::tm local{};
  os::local_time(t, local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string(of) + "." + stamp + ".bak";
}

}  // namespace

bool is_backup_name(std::string_view entry, std::string_view of) {
  constexpr std::string_view stamp_shape = "########-######";  // backup_name's %Y%m%d-%H%M%S
  if (entry.size() != of.size() + 1 + stamp_shape.size() + 4 || !entry.starts_with(of) || entry[of.size()] != '.' ||
      !entry.ends_with(".bak"))
    return false;
  const std::string_view stamp = entry.substr(of.size() + 1, stamp_shape.size());
  for (std::size_t i = 0; i < stamp.size(); ++i)
    if (stamp_shape[i] == '#' ? !std::isdigit(static_cast<unsigned char>(stamp[i])) : stamp[i] != '-') return false;
  return true;
}

namespace {

// A new owner-only file under a free backup name of `of`, or none.
os::file create_backup(const directory& dir, const char* of, std::string& name) {
  const std::time_t t = now();
  for (int i = 0; i < name_tries; ++i) {
    name = backup_name(of, t + i);
    os::error why = os::error::none;
    os::file f = os::create_owner_only(dir, name.c_str(), &why);
    if (f.valid() || why != os::error::exists) return f;
  }
  return {};
}

// Copies the open data file to a new backup beside it, synced; its name,
// or empty. head receives the file's first bytes, as many as fit; head_n
// their count.
std::string keep_backup(const locked_book& book, os::file& data, wiped_buffer& head, std::size_t& head_n) {
  const dir_lock& dir = book.dir();
  std::string name;
  os::file backup = create_backup(dir.dir(), book.name(), name);
  if (!backup.valid()) return {};
  const long n = os::read_up_to(data, head.data(), head.size());
  bool ok = n >= 0 && os::write_all(backup, head.data(), static_cast<std::size_t>(n)) && copy_to_end(data, backup);
  ok = os::sync_and_close(backup) && ok;
  ok = ok && sync_dir(dir);
  if (!ok) {
    os::remove(dir.dir(), name.c_str());
    return {};
  }
  head_n = static_cast<std::size_t>(n);
  return name;
}

guard_verdict refuse(const char* text) {
  show_text(text);
  return guard_verdict::refuse;
}

guard_verdict refuse_as_unopenable() {
  show_error(msg_cannot_open, "");
  return guard_verdict::refuse;
}

// Where a backup is, as the user finds it from the current directory.
std::string shown_path(const locked_book& book, const std::string& name) {
  return book.dir_path() == "." ? name : book.dir_path() + os::separator + name;
}

}  // namespace

backup_clock set_backup_clock_stand_in(backup_clock clock) { return std::exchange(clock_stand_in, std::move(clock)); }

guard_verdict check_before_replace(const locked_book& book, data_file_status status) {
  // A new book there would hide the one that is out of reach.
  if (book.link_leads_nowhere()) return refuse(link_target_missing_text);
  if (!book.held()) return refuse_as_unopenable();
  switch (compare_with_observed(book.file())) {
    case on_disk::changed:
      return refuse(changed_by_other_text);
    case on_disk::in_use:  // not known to have changed, nor to be as it was
      return refuse_as_unopenable();
    case on_disk::as_observed:
      break;
  }
  // Nothing is kept of a file the replace may not take.
  if (!os::may_replace(book.dir().dir(), book.name())) return refuse_as_unopenable();
  if (status == data_file_status::loaded || status == data_file_status::absent || status == data_file_status::backed_up)
    return guard_verdict::replace;

  os::error why = os::error::none;
  os::file data = os::open_regular(book.dir().dir(), book.name(), &why);
  if (!data.valid() && why == os::error::absent) return guard_verdict::replace;  // nothing to keep
  if (!data.valid()) return refuse(cannot_keep_text);
  wiped_buffer head(max_book_file_bytes + 1);
  std::size_t head_n = 0;
  const std::string name = keep_backup(book, data, head, head_n);
  data.close();
  if (name.empty()) return refuse(cannot_keep_text);
  observe_content(head.data(), head_n);  // a later change by others to the kept file is noticed
  show_text(kept_as_text + shown_path(book, name));
  return guard_verdict::replace_kept;
}

}  // namespace velkora
