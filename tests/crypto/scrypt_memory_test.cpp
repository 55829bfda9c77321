// A derivation with parameters read from a crafted file asks for no more
// memory than scrypt_memory_bytes counted, a refused allocation comes back
// as no_memory, never as an exception, and the table and work space are
// zeros when given back. The global operator new and delete are replaced to
// add up what is asked for while a call is watched, to refuse requests
// above a budget the way a full machine would, and to look at what is freed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "crypto/scrypt.h"
#include "crypto/status.h"

namespace {

bool watching = false;
std::uint64_t asked = 0;
std::size_t budget = 0;
// The largest block handed out while watching, and whether it came back
// holding anything but zeros.
void* largest = nullptr;
std::size_t largest_bytes = 0;
bool largest_freed_dirty = false;

void* allocate(std::size_t n) {
  if (!watching) return std::malloc(n == 0 ? 1 : n);
  asked += n;
  if (n > budget) return nullptr;
  void* p = std::malloc(n == 0 ? 1 : n);
  if (n > largest_bytes) {
    largest = p;
    largest_bytes = n;
  }
  return p;
}

void release(void* p) {
  if (p != nullptr && p == largest) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < largest_bytes; ++i) largest_freed_dirty |= bytes[i] != 0;
    largest = nullptr;
  }
  std::free(p);
}

void* allocate_or_throw(std::size_t n) {
  void* p = allocate(n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t n) { return allocate_or_throw(n); }
void* operator new[](std::size_t n) { return allocate_or_throw(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace velkora {
namespace {

constexpr std::size_t mebibytes = std::size_t{1} << 20;

TEST(ScryptMemory, CraftedParametersAskNoMoreThanCounted) {
  const struct {
    std::uint64_t n;
    std::uint32_t r, p;
    int expected;  // with 32 MiB to spare
  } cases[] = {
      {16, 1, 1, crypto_ok},
      {1024, 8, 16, crypto_ok},
      {16384, 8, 1, crypto_ok},
      {std::uint64_t{1} << 20, 8, 1, no_memory},  // 1 GiB
      {std::uint64_t{1} << 40, 8, 1, no_memory},  // 1 PiB
      {2, 1, (1u << 30) - 1, no_memory},          // 128 GiB of B
      {std::uint64_t{1} << 62, 1u << 16, 1, no_memory},  // not countable in 64 bits
  };
  const std::uint8_t phrase[] = {'p', 'w'};
  for (const auto& c : cases) {
    SCOPED_TRACE("N=" + std::to_string(c.n) + " r=" + std::to_string(c.r) + " p=" + std::to_string(c.p));
    std::vector<std::uint8_t> out(32, 0xa5);
    const std::uint64_t counted = scrypt_memory_bytes(c.n, c.r, c.p);
    asked = 0;
    budget = 32 * mebibytes;
    watching = true;
    const int code = scrypt(phrase, sizeof phrase, phrase, sizeof phrase, c.n, c.r, c.p, out.data(), out.size());
    watching = false;
    EXPECT_EQ(code, c.expected);
    EXPECT_LE(asked, counted);
    if (counted == 0) {
      EXPECT_EQ(asked, 0u);
    }
    if (code != crypto_ok) {
      EXPECT_EQ(out, std::vector<std::uint8_t>(32, 0xa5));
    }
  }
}

TEST(ScryptMemory, TableAndWorkSpaceAreWipedBeforeTheyAreFreed) {
  const std::uint8_t phrase[] = {'p', 'w'};
  std::uint8_t out[32];
  largest_bytes = 0;
  largest_freed_dirty = false;
  budget = 32 * mebibytes;
  watching = true;
  const int code = scrypt(phrase, sizeof phrase, phrase, sizeof phrase, 1024, 8, 2, out, sizeof out);
  watching = false;
  ASSERT_EQ(code, crypto_ok);
  EXPECT_EQ(largest_bytes, scrypt_memory_bytes(1024, 8, 2));
  EXPECT_EQ(largest, nullptr) << "not given back";
  EXPECT_FALSE(largest_freed_dirty);
}

}  // namespace
}  // namespace velkora
