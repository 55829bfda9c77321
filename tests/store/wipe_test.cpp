// Plaintext must not outlive load_data and save_data in freed heap memory.
// This test binary replaces the global allocator so that every block freed
// while a check is armed is searched for a marker held only in a password.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "store_test_support.h"

namespace {

constexpr char marker[] = "WIPE-ME-7c1e5a";
constexpr std::size_t header = 16;  // block size kept in front of each block

bool armed = false;
int blocks_with_marker = 0;

void* allocate_or_null(std::size_t n) noexcept {
  auto* p = static_cast<unsigned char*>(std::malloc(n + header));
  if (!p) return nullptr;
  std::memcpy(p, &n, sizeof n);
  return p + header;
}

void* allocate(std::size_t n) {
  void* p = allocate_or_null(n);
  if (!p) throw std::bad_alloc();
  return p;
}

void release(void* block) {
  if (!block) return;
  auto* p = static_cast<unsigned char*>(block) - header;
  std::size_t n;
  std::memcpy(&n, p, sizeof n);
  const auto* b = static_cast<const unsigned char*>(block);
  if (armed && std::search(b, b + n, marker, marker + sizeof marker - 1) != b + n) ++blocks_with_marker;
  std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
// The no-throw forms too: the sanitizer's runtime has its own, whose blocks
// (std::stable_sort's buffer, say) would come back to release above.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate_or_null(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate_or_null(n); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace velkora {
namespace {

class Wipe : public test::data_dir_test {};

TEST_F(Wipe, LoadAndSaveFreeNoBufferHoldingPlaintext) {
  derive_key("wipe");
  append_entry("site", "user", marker);
  save_data();
  entry_count = 0;

  blocks_with_marker = 0;
  armed = true;
  const int loaded = load_data();
  save_data();
  armed = false;

  ASSERT_EQ(loaded, 1);
  ASSERT_EQ(field_text(entry_table[0].passwd), marker);
  EXPECT_EQ(blocks_with_marker, 0);
}

TEST_F(Wipe, UnlockingAnotherBuildsBookFreesNoBufferHoldingPlaintext) {
  derive_key("w", {0x00000001u, 0x01});
  append_entry("site", "user", marker);
  save_data();
  entry_count = 0;

  blocks_with_marker = 0;
  armed = true;
  const int loaded = unlock_data("w");
  armed = false;

  ASSERT_EQ(loaded, 1);
  ASSERT_EQ(field_text(entry_table[0].passwd), marker);
  EXPECT_EQ(blocks_with_marker, 0);
}

}  // namespace
}  // namespace velkora
