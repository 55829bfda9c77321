// A heap byte buffer of fixed size, wiped before it is freed, for plaintext,
// ciphertext and whole-file images. Its bytes start indeterminate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "crypto/wipe.h"

namespace velkora {

class wiped_buffer {
 public:
  explicit wiped_buffer(std::size_t size) : bytes_(new std::uint8_t[size]), size_(size) {}
  ~wiped_buffer() { secure_wipe(bytes_.get(), size_); }
  wiped_buffer(const wiped_buffer&) = delete;
  wiped_buffer& operator=(const wiped_buffer&) = delete;

  std::uint8_t* data() { return bytes_.get(); }
  const std::uint8_t* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t size_;
};

}  // namespace velkora
