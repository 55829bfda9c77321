// Every single-byte change and every truncation of a data file of three
// entries. Each load is refused (-1, or 0 with message kind 3) with the
// table untouched, or loads a complete image: exactly what an independent
// decryption of the damaged file gives. CBC has no integrity check, so a
// change inside the ciphertext may load garbled but complete entries.
#include <array>
#include <cstdio>
#include <map>

#include "fault_support.h"

namespace velkora {
namespace {

using test::bytes;

enum class outcome { wrong_key, damaged, loaded_same, loaded_garbled, loaded_empty };

const char* name_of(outcome o) {
  switch (o) {
    case outcome::wrong_key:
      return "-1 (verifier differs)";
    case outcome::damaged:
      return "0 + kind 3 (damaged)";
    case outcome::loaded_same:
      return "1, the original entries";
    case outcome::loaded_garbled:
      return "1, complete but garbled entries";
    case outcome::loaded_empty:
      return "1, empty table (cut to the header)";
  }
  return "?";
}

class CorruptionSweep : public test::data_dir_test {
 protected:
  void SetUp() override {
    data_dir_test::SetUp();
    derive_key("corruption sweep");
    test::fill_table(3);
    original_image = test::image_copy();
    save_data();
    original = test::read_bytes(data_file_name);
    ASSERT_EQ(original.size(), 36u + 384u);
    ASSERT_TRUE(messages.empty());
  }

  // Loads the damaged bytes over a table of other entries and checks the
  // contract; returns which way it went.
  outcome load_damaged(const bytes& file, const std::string& what) {
    test::replace_data_file(file);
    test::fill_generation(7, 2);
    const bytes before = test::whole_table();
    messages.clear();
    const int r = load_data();
    const bytes after = test::whole_table();
    if (r == -1 || r == 0) {
      EXPECT_EQ(after, before) << what << ": a refused file changed the table";
      EXPECT_EQ(messages, r == 0 ? bare(msg_damaged) : std::vector<std::string>{}) << what;
      return r == 0 ? outcome::damaged : outcome::wrong_key;
    }
    EXPECT_EQ(r, 1) << what;
    EXPECT_TRUE(messages.empty()) << what;
    const auto plain = test::decrypt_file_body(file);
    if (!plain) {
      ADD_FAILURE() << what << ": loaded a file whose padding is bad";
      return outcome::loaded_garbled;
    }
    EXPECT_EQ(static_cast<std::size_t>(entry_count) * entry_bytes, plain->size()) << what;
    EXPECT_TRUE(std::equal(plain->begin(), plain->end(), after.begin())) << what << ": half-filled";
    EXPECT_TRUE(std::equal(after.begin() + plain->size(), after.begin() + table_bytes, before.begin() + plain->size()))
        << what << ": slots past the image changed";
    for (int i = 0; i < entry_count; ++i) EXPECT_LE(field_text(entry_table[i].passwd).size(), 40u) << what;
    if (plain->empty()) return outcome::loaded_empty;
    return *plain == original_image ? outcome::loaded_same : outcome::loaded_garbled;
  }

  static void print(const char* title, int tried, const std::map<outcome, int>& counts) {
    std::printf("%s: %d tried\n", title, tried);
    for (const auto& [o, n] : counts) std::printf("  %-40s %6d\n", name_of(o), n);
  }

  bytes original, original_image;
};

TEST_F(CorruptionSweep, EverySingleByteChangeIsRefusedOrLoadsACompleteImage) {
  // Low bit, high bit, all bits: three values per offset.
  constexpr std::array<std::uint8_t, 3> flips = {0x01, 0x80, 0xFF};
  std::map<outcome, int> counts;
  int tried = 0;
  for (std::size_t offset = 0; offset < original.size(); ++offset) {
    for (std::uint8_t flip : flips) {
      bytes file = original;
      file[offset] ^= flip;
      const outcome o = load_damaged(file, "offset " + std::to_string(offset) + " ^ " + std::to_string(flip));
      ++counts[o];
      ++tried;
      if (offset < 4)
        EXPECT_EQ(o, outcome::damaged) << "magic byte " << offset;
      else if (offset < 36)
        EXPECT_EQ(o, outcome::wrong_key) << "verifier byte " << offset;
      else
        EXPECT_NE(o, outcome::loaded_same) << "ciphertext byte " << offset << " changed nothing";
    }
  }
  print("single-byte changes", tried, counts);
  EXPECT_EQ(tried, static_cast<int>(original.size() * flips.size()));
}

TEST_F(CorruptionSweep, EveryTruncationIsRefusedOrLoadsACompleteImage) {
  std::map<outcome, int> counts;
  int tried = 0;
  for (std::size_t length = 0; length < original.size(); ++length) {
    const bytes file(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length));
    const outcome o = load_damaged(file, "cut to " + std::to_string(length));
    ++counts[o];
    ++tried;
    if (length < 4)
      EXPECT_EQ(o, outcome::damaged) << length;
    else if (length < 36)
      EXPECT_EQ(o, outcome::wrong_key) << length;
    else if (length == 36)
      EXPECT_EQ(o, outcome::loaded_empty) << "the format has no length field";
    else
      EXPECT_EQ(o, outcome::damaged) << length;
  }
  print("truncations", tried, counts);
}

TEST_F(CorruptionSweep, BytesAppendedAfterTheCiphertextAreRefused) {
  std::map<outcome, int> counts;
  for (std::size_t extra : {1u, 15u, 16u, 17u, 32u, 12000u}) {
    bytes file = original;
    file.resize(original.size() + extra, 0xA5);
    const outcome o = load_damaged(file, "plus " + std::to_string(extra));
    ++counts[o];
    EXPECT_EQ(o, outcome::damaged) << extra;
  }
  print("appended bytes", 6, counts);
}

}  // namespace
}  // namespace velkora
