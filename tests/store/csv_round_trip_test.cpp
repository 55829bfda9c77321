// Property: any table without line breaks survives export then import
// unchanged, and a table without commas or quotes is written exactly as
// "%s,%s,%s\n". (Line breaks, which the dialogs cannot enter, make the
// export refuse; see csv_format_test.)
// The seed is printed; set VELKORA_CSV_SEED to replay one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "csv_support.h"
#include "store/csv.h"
#include "store/entry_table.h"

namespace velkora {
namespace {

// CP932 pieces, double-byte characters with 0x5C and 0x7C second bytes
// among them.
const std::vector<std::string> plain_pieces = {"a",        "Z",        "0",        " ",        "\\",       "|",
                                               "\t",       "\x95\x5c", "\x83\x5c", "\x94\x5c", "\x8f\x5c", "\x83\x7c",
                                               "\x8b\xe2", "\x81\x5b", "\xb1",     "\xdf"};
const std::vector<std::string> special_pieces = {",", "\"", "\"\"", ",,", "\",", ",\""};

unsigned seed_for_run() {
  if (const char* s = std::getenv("VELKORA_CSV_SEED")) return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
  return std::random_device{}();
}

class table_maker {
 public:
  explicit table_maker(unsigned seed) : rng_(seed) {}

  std::vector<entry> table(bool with_specials) {
    std::vector<entry> out(pick(101));
    for (entry& e : out) {
      store_field(e.target, field(with_specials));
      store_field(e.id, field(with_specials));
      store_field(e.passwd, field(with_specials));
    }
    return out;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // Empty, short, or run past 40 bytes so store_field cuts it (possibly
  // through a double-byte character).
  std::string field(bool with_specials) {
    const int shape = pick(4);
    if (shape == 0) return "";
    const std::size_t want = shape == 1 ? static_cast<std::size_t>(pick(12)) : 48;
    std::string out;
    while (out.size() < want) {
      const bool special = with_specials && pick(4) == 0;
      const auto& pieces = special ? special_pieces : plain_pieces;
      out += pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
    }
    return out;
  }

  std::mt19937 rng_;
};

TEST(CsvRoundTrip, RandomTablesComeBackUnchanged) {
  const unsigned seed = seed_for_run();
  std::cout << "[ seed     ] VELKORA_CSV_SEED=" << seed << "\n";
  RecordProperty("seed", std::to_string(seed));
  SCOPED_TRACE("VELKORA_CSV_SEED=" + std::to_string(seed));
  table_maker make(seed);
  for (int round = 0; round < 200; ++round) {
    const bool with_specials = round % 3 != 0;
    const std::vector<entry> original = make.table(with_specials);
    const std::string bytes = format_csv(original);
    if (!with_specials) {
      ASSERT_EQ(bytes, test::plain_lines(original)) << "round " << round;
    }

    // Cut fields can make the whole by chance valid UTF-8 and not CP932; the
    // export refuses such a table rather than have it read back changed.
    if (detect_encoding(bytes) == csv_encoding::utf8) {
      ASSERT_TRUE(unwritable_field(original).has_value()) << "round " << round;
      continue;
    }
    ASSERT_EQ(unwritable_field(original), std::nullopt) << "round " << round;
    csv_rows got = parse_csv(bytes);
    ASSERT_EQ(got.status, csv_status::ok) << "round " << round << " line " << got.line;
    ASSERT_EQ(got.rows_left_out, 0);
    ASSERT_EQ(test::triples(got.rows), test::triples(original)) << "round " << round;

    replace_all(got.rows);
    ASSERT_EQ(entry_count, static_cast<std::int32_t>(original.size()));
    ASSERT_EQ(test::triples(std::span<const entry>(entry_table, original.size())), test::triples(original))
        << "round " << round;
    wipe_rows(got.rows);
  }
}

}  // namespace
}  // namespace velkora
