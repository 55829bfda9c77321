#include "store/strong_book.h"

#include <algorithm>
#include <cstring>

#include "crypto/constant_time.h"
#include "crypto/hkdf_sha256.h"
#include "crypto/hmac_sha256.h"
#include "crypto/rijndael.h"
#include "crypto/scrypt.h"
#include "crypto/status.h"
#include "crypto/wipe.h"
#include "store/utf8.h"
#include "wiped_buffer.h"

namespace velkora {
namespace {

constexpr std::uint8_t magic[8] = {0x56, 0x4B, 0x42, 0x31, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint16_t format_version = 1;
constexpr std::uint8_t kdf_scrypt = 1;
constexpr std::string_view hkdf_salt = "Velkora strong book 1";

// Offsets of the header's fields.
constexpr std::size_t at_version = 8, at_kdf = 10, at_log2_n = 11, at_r = 12, at_p = 14, at_salt = 16, at_iv = 48,
                      at_check = 64, at_length = 96;

std::uint16_t u16_at(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t u32_at(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void put_u16(std::uint8_t* b, std::uint16_t v) {
  b[0] = static_cast<std::uint8_t>(v);
  b[1] = static_cast<std::uint8_t>(v >> 8);
}

void put_u32(std::uint8_t* b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

const std::uint8_t* bytes_of(std::string_view s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

bool fits(std::string_view field) {
  return field.size() <= strong_field_max && field.find('\0') == std::string_view::npos && is_utf8(field);
}

void tag_of(const strong_key& key, const std::uint8_t* bytes, std::size_t n, std::uint8_t tag[strong_tag_bytes]) {
  hmac_sha256(key.authenticate.data(), key.authenticate.size(), bytes, n, tag);
}

// The plaintext: a count, then each field as a length byte and its bytes.
std::size_t plaintext_bytes(std::span<const entry_row> rows) {
  std::size_t n = 2;
  for (const entry_row& r : rows) n += 3 + r.target.size() + r.id.size() + r.passwd.size();
  return n;
}

void write_plaintext(std::span<const entry_row> rows, std::uint8_t* out) {
  put_u16(out, static_cast<std::uint16_t>(rows.size()));
  std::size_t at = 2;
  for (const entry_row& r : rows)
    for (const std::string* field : {&r.target, &r.id, &r.passwd}) {
      out[at++] = static_cast<std::uint8_t>(field->size());
      std::memcpy(out + at, field->data(), field->size());
      at += field->size();
    }
}

bool read_plaintext(std::span<const std::uint8_t> plain, std::vector<entry_row>& rows) {
  if (plain.size() < 2) return false;
  const std::uint16_t count = u16_at(plain, 0);
  if (count > strong_entries_max) return false;
  rows.reserve(count);  // rows never move, so none is left unwiped
  std::size_t at = 2;
  for (std::uint16_t i = 0; i < count; ++i) {
    entry_row& row = rows.emplace_back();
    for (std::string* field : {&row.target, &row.id, &row.passwd}) {
      if (at >= plain.size() || plain[at] > plain.size() - at - 1) return false;
      const std::size_t n = plain[at++];
      field->assign(reinterpret_cast<const char*>(plain.data() + at), n);
      at += n;
      if (!fits(*field)) return false;
    }
  }
  return at == plain.size();
}

}  // namespace

strong_key::~strong_key() {
  secure_wipe(encrypt.data(), encrypt.size());
  secure_wipe(authenticate.data(), authenticate.size());
  secure_wipe(check.data(), check.size());
}

bool strong_params_allowed(const strong_params& params) {
  if (params.log2_n < 1 || params.log2_n > 40 || params.r == 0 || params.p == 0) return false;
  const std::uint64_t n = std::uint64_t{1} << params.log2_n;
  const std::uint64_t memory = scrypt_memory_bytes(n, params.r, params.p);
  if (memory == 0 || memory > strong_memory_cap) return false;
  return n * params.r * params.p <= strong_work_cap;
}

strong_header read_strong_header(std::span<const std::uint8_t> file) {
  strong_header header;
  if (file.size() < strong_header_bytes + block_size + strong_tag_bytes ||
      !std::equal(std::begin(magic), std::end(magic), file.begin()))
    return header;
  header.status = strong_status::refused;
  if (u16_at(file, at_version) != format_version || file[at_kdf] != kdf_scrypt) return header;
  header.params = {file[at_log2_n], u16_at(file, at_r), u16_at(file, at_p)};
  std::copy_n(file.begin() + at_salt, strong_salt_bytes, header.salt.begin());
  const std::uint64_t cipher = u32_at(file, at_length);
  if (cipher == 0 || cipher % block_size != 0 || file.size() != strong_header_bytes + cipher + strong_tag_bytes) {
    header.status = strong_status::damaged;
    return header;
  }
  header.status = strong_params_allowed(header.params) ? strong_status::ok : strong_status::refused;
  return header;
}

strong_status derive_strong_key(std::string_view phrase, const strong_params& params,
                                std::span<const std::uint8_t, strong_salt_bytes> salt, strong_key& key) {
  if (!strong_params_allowed(params)) return strong_status::refused;
  std::uint8_t master[32];
  const int derived = scrypt(bytes_of(phrase), phrase.size(), salt.data(), salt.size(),
                             std::uint64_t{1} << params.log2_n, params.r, params.p, master, sizeof master);
  if (derived != crypto_ok) return derived == no_memory ? strong_status::no_memory : strong_status::refused;
  std::uint8_t prk[sha256_bytes];
  hkdf_sha256_extract(bytes_of(hkdf_salt), hkdf_salt.size(), master, sizeof master, prk);
  secure_wipe(master, sizeof master);
  key.params = params;
  std::copy(salt.begin(), salt.end(), key.salt.begin());
  const std::pair<std::string_view, std::array<std::uint8_t, 32>*> outputs[] = {
      {"encrypt", &key.encrypt}, {"authenticate", &key.authenticate}, {"key check", &key.check}};
  for (const auto& [info, out] : outputs)
    hkdf_sha256_expand(prk, bytes_of(info), info.size(), out->data(), out->size());
  secure_wipe(prk, sizeof prk);
  return strong_status::ok;
}

strong_encoding encode_strong_book(const strong_key& key, std::span<const entry_row> rows,
                                   std::span<const std::uint8_t, strong_iv_bytes> iv) {
  strong_encoding result;
  if (rows.size() > static_cast<std::size_t>(strong_entries_max)) return result;
  for (const entry_row& r : rows)
    if (!fits(r.target) || !fits(r.id) || !fits(r.passwd)) return result;

  wiped_buffer plain(plaintext_bytes(rows));
  write_plaintext(rows, plain.data());
  if (frame_strong_plaintext(key, {plain.data(), plain.size()}, iv, result.file)) result.status = strong_status::ok;
  return result;
}

bool frame_strong_plaintext(const strong_key& key, std::span<const std::uint8_t> plain,
                            std::span<const std::uint8_t, strong_iv_bytes> iv, std::vector<std::uint8_t>& file) {
  const std::size_t cipher_bytes = (plain.size() / block_size + 1) * block_size;
  file.assign(strong_header_bytes + cipher_bytes + strong_tag_bytes, 0);
  std::copy(std::begin(magic), std::end(magic), file.begin());
  put_u16(&file[at_version], format_version);
  file[at_kdf] = kdf_scrypt;
  file[at_log2_n] = key.params.log2_n;
  put_u16(&file[at_r], key.params.r);
  put_u16(&file[at_p], key.params.p);
  std::copy(key.salt.begin(), key.salt.end(), file.begin() + at_salt);
  std::copy(iv.begin(), iv.end(), file.begin() + at_iv);
  std::copy(key.check.begin(), key.check.end(), file.begin() + at_check);
  put_u32(&file[at_length], static_cast<std::uint32_t>(cipher_bytes));

  cipher_key aes;
  cipher_state state;
  const bool ready =
      key_setup(&aes, dir_encrypt, 256, key.encrypt.data()) == cipher_ok && mode_setup(&state, mode_cbc) == cipher_ok;
  std::copy(iv.begin(), iv.end(), state.chaining_vector);
  const int written = ready ? encrypt_padded(&state, &aes, plain.data(), static_cast<int>(plain.size()),
                                             file.data() + strong_header_bytes)
                            : -1;
  secure_wipe_object(aes);
  if (written != static_cast<int>(cipher_bytes)) {
    file.clear();
    return false;
  }
  tag_of(key, file.data(), strong_header_bytes + cipher_bytes, file.data() + strong_header_bytes + cipher_bytes);
  return true;
}

strong_status decode_strong_book(std::span<const std::uint8_t> file, const strong_key& key,
                                 std::vector<entry_row>& rows) {
  wipe_rows(rows);
  const strong_header header = read_strong_header(file);
  if (header.status != strong_status::ok) return header.status;
  if (!equal_in_constant_time(file.data() + at_check, key.check.data(), key.check.size()))
    return strong_status::wrong_phrase;
  const std::size_t cipher_bytes = file.size() - strong_header_bytes - strong_tag_bytes;
  std::uint8_t tag[strong_tag_bytes];
  tag_of(key, file.data(), strong_header_bytes + cipher_bytes, tag);
  if (!equal_in_constant_time(tag, file.data() + strong_header_bytes + cipher_bytes, sizeof tag))
    return strong_status::damaged;

  cipher_key aes;
  cipher_state state;
  const bool ready =
      key_setup(&aes, dir_decrypt, 256, key.encrypt.data()) == cipher_ok && mode_setup(&state, mode_cbc) == cipher_ok;
  std::copy_n(file.begin() + at_iv, strong_iv_bytes, state.chaining_vector);
  wiped_buffer plain(cipher_bytes);
  const int n = ready ? decrypt_padded(&state, &aes, file.data() + strong_header_bytes, static_cast<int>(cipher_bytes),
                                       plain.data())
                      : -1;
  secure_wipe_object(aes);
  if (n < 0 || !read_plaintext({plain.data(), static_cast<std::size_t>(n)}, rows)) {
    wipe_rows(rows);
    return strong_status::damaged;
  }
  return strong_status::ok;
}

}  // namespace velkora
