// A second copy of the store for the tests, built for Linux and Windows alike:
//
//   store_helper write DIR        saves the shared book (fixed table, fixed
//                                 phrase, Japanese text in CP932) into DIR
//   store_helper check DIR        exit 0 when DIR holds exactly that book
//   store_helper write-strong DIR saves the shared strong book (fixed
//                                 rows of any Unicode text, a UTF-8 phrase,
//                                 small scrypt parameters) into DIR
//   store_helper check-strong DIR exit 0 when DIR's strong book opens with
//                                 exactly those rows
//   store_helper hold DIR         loads in DIR and, holding the lock, makes
//                                 the file "held" and waits (at most a
//                                 minute) for a file "release" there
//   store_helper crash STEP DIR   loads the book in DIR (phrase "store
//                                 test"), adds an entry and saves, ending
//                                 the process at once at save step STEP
//                                 (data_file_step, 1..4)
//   store_helper rewrite STEP N DIR
//                                 (Windows) loads the book in DIR (phrase
//                                 "store test"), makes the table N entries
//                                 "target-i", "id-i", "new-i" and saves as
//                                 in a folder that takes no new files,
//                                 ending the process at once at save step
//                                 STEP (data_file_step)
//
// Messages go to standard error; exit 2 on wrong use.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "store/book_format.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "store/pass_key.h"
#include "store/strong_file.h"
#include "store/unlock.h"

namespace {

using namespace velkora;
namespace fs = std::filesystem;

// 合言葉は ソ十表: the second bytes 0x5C of ソ, 十 and 表 are the ones a
// conversion that takes them for '\' would break.
constexpr char shared_phrase[] = "\x8d\x87\x8c\xbe\x97\x74\x82\xcd\x20\x83\x5c\x8f\x5c\x95\x5c";

struct shared_entry {
  const char* target;
  const char* id;
  const char* passwd;
};

// 三井住友銀行 / 山田太郎 / ﾊﾟｽﾜｰﾄﾞ表; メール / yamada@example.jp / 能力、予定;
// and one plain ASCII row.
constexpr shared_entry shared_table[] = {
    {"\x8e\x4f\x88\xe4\x8f\x5a\x97\x46\x8b\xe2\x8d\x73", "\x8e\x52\x93\x63\x91\xbe\x98\x59",
     "\xca\xdf\xbd\xdc\xb0\xc4\xde\x95\x5c"},
    {"\x83\x81\x81\x5b\x83\x8b", "yamada@example.jp", "\x94\x5c\x97\xcd\x81\x41\x97\x5c\x92\xe8"},
    {"plain", "user", "p,a\"ss"},
};

// 合言葉 Ärger €, as the strong rule makes it (already NFC).
constexpr char strong_phrase[] = "\xE5\x90\x88\xE8\xA8\x80\xE8\x91\x89 \xC3\x84rger \xE2\x82\xAC";

// 銀行 ü / 山田 / p€ss🔑; the longest field; an empty ID.
std::vector<entry_row> strong_rows() {
  return {{"\xE9\x8A\x80\xE8\xA1\x8C \xC3\xBC", "\xE5\xB1\xB1\xE7\x94\xB0", "p\xE2\x82\xACss\xF0\x9F\x94\x91"},
          {std::string(255, 'w'), "", "x,\"y\""}};
}

void fill_shared_table() {
  entry_count = 0;
  for (const shared_entry& e : shared_table) append_entry(e.target, e.id, e.passwd);
}

// The whole image, bytes after each field's end included.
bool table_is_shared() {
  const auto loaded = table_image();
  const std::vector<std::uint8_t> image(loaded.begin(), loaded.end());
  fill_shared_table();
  const auto shared = table_image();
  return std::equal(image.begin(), image.end(), shared.begin(), shared.end());
}

bool enter(const char* dir) {
  std::error_code failed;
  fs::current_path(fs::path(std::u8string(reinterpret_cast<const char8_t*>(dir))), failed);
  if (failed) std::fprintf(stderr, "cannot enter %s\n", dir);
  return !failed;
}

int write_shared(const char* dir) {
  if (!enter(dir)) return 1;
  derive_key(shared_phrase);
  fill_shared_table();
  bool failed = false;
  set_message_display([&](std::string_view) { failed = true; });
  save_data();
  return failed ? 1 : 0;
}

int check_shared(const char* dir) {
  if (!enter(dir)) return 1;
  derive_key(shared_phrase);
  const int loaded = load_data();
  if (loaded != load_loaded) std::fprintf(stderr, "load_data gave %d\n", loaded);
  const bool same = loaded == load_loaded && table_is_shared();
  if (loaded == load_loaded && !same) std::fprintf(stderr, "the table differs\n");
  return same ? 0 : 1;
}

int write_strong(const char* dir) {
  if (!enter(dir)) return 1;
  set_open_book_format(book_format::strong);
  set_new_strong_params({10, 2, 1});
  if (!new_strong_key(strong_phrase)) return 1;
  const std::vector<entry_row> rows = strong_rows();
  replace_all(rows);
  bool failed = false;
  set_message_display([&](std::string_view) { failed = true; });
  save_data();
  return failed ? 1 : 0;
}

int check_strong(const char* dir) {
  if (!enter(dir)) return 1;
  set_open_book_format(book_format::strong);
  const int loaded = unlock_data(strong_phrase);
  if (loaded != load_loaded) std::fprintf(stderr, "the strong book gave %d\n", loaded);
  const std::vector<entry_row> rows = all_rows(), want = strong_rows();
  const bool same = loaded == load_loaded && rows.size() == want.size() &&
                    std::equal(rows.begin(), rows.end(), want.begin(), [](const entry_row& a, const entry_row& b) {
                      return a.target == b.target && a.id == b.id && a.passwd == b.passwd;
                    });
  if (loaded == load_loaded && !same) std::fprintf(stderr, "the strong rows differ\n");
  return same ? 0 : 1;
}

int hold(const char* dir) {
  if (!enter(dir)) return 1;
  derive_key("store test");
  bool held = false;
  set_data_file_step_hook([&](data_file_step step) {
    if (step != data_file_step::locked) return;
    held = true;
    std::FILE* mark = std::fopen("held", "wb");
    if (mark) std::fclose(mark);
    for (int i = 0; i < 6000 && !fs::exists("release"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  load_data();
  return held ? 0 : 1;
}

int crash(const char* step, const char* dir) {
  if (!enter(dir)) return 1;
  const int at = std::atoi(step);
  derive_key("store test");
  if (load_data() != load_loaded) return 1;
  append_entry("target", "id", "passwd");
  set_data_file_step_hook([at](data_file_step s) {
    if (static_cast<int>(s) == at) std::_Exit(3);
  });
  save_data();
  return 1;  // the step never came
}

#ifdef _WIN32
int rewrite(const char* step, int n, const char* dir) {
  if (!enter(dir)) return 1;
  const int at = std::atoi(step);
  derive_key("store test");
  if (load_data() != load_loaded) return 1;
  entry_count = 0;
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i);
    append_entry("target-" + k, "id-" + k, "new-" + k);
  }
  set_new_files_refused(true);
  set_data_file_step_hook([at](data_file_step s) {
    if (static_cast<int>(s) == at) std::_Exit(3);
  });
  save_data();
  return 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "write" && argc == 3) return write_shared(argv[2]);
  if (command == "check" && argc == 3) return check_shared(argv[2]);
  if (command == "hold" && argc == 3) return hold(argv[2]);
  if (command == "write-strong" && argc == 3) return write_strong(argv[2]);
  if (command == "check-strong" && argc == 3) return check_strong(argv[2]);
  if (command == "crash" && argc == 4) return crash(argv[2], argv[3]);
#ifdef _WIN32
  if (command == "rewrite" && argc == 5) return rewrite(argv[2], std::atoi(argv[3]), argv[4]);
#endif
  std::fprintf(
      stderr,
      "usage: store_helper write|check|write-strong|check-strong|hold DIR, crash STEP DIR or rewrite STEP N DIR\n");
  return 2;
}
