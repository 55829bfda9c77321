// CP932 conversion through glibc iconv. Each call opens its own descriptor,
// so no state is shared between calls.
#include "ui/platform/cp932_codec.h"

#include <iconv.h>

#include <QString>
#include <cerrno>

#include "crypto/wipe.h"
#include "store/entry_table.h"
#include "store/utf8.h"

namespace velkora {
namespace {

class converter {
 public:
  converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~converter() {
    if (ok()) iconv_close(cd_);
  }
  converter(const converter&) = delete;
  converter& operator=(const converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of input onto the end of out. A byte that starts no valid
  // sequence is passed over with `skipped` appended in its place, or, when
  // skipped is null, ends the conversion: false. Wipes its buffer.
  bool run(std::string_view input, std::string& out, const char* skipped) {
    auto* in = const_cast<char*>(input.data());
    size_t in_left = input.size();
    char buffer[256];
    bool whole = true;
    while (in_left > 0) {
      char* next = buffer;
      size_t room = sizeof buffer;
      const size_t r = iconv(cd_, &in, &in_left, &next, &room);
      const int err = errno;
      out.append(buffer, sizeof buffer - room);
      if (r != static_cast<size_t>(-1) || err == E2BIG) continue;
      // EILSEQ, or EINVAL for a sequence cut at the end.
      if (!skipped) {
        whole = false;
        break;
      }
      out += skipped;
      ++in;
      --in_left;
    }
    secure_wipe(buffer, sizeof buffer);
    return whole;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string cp932_to_utf8(std::string_view bytes, undecodable bad) {
  converter cv("UTF-8", "CP932");
  if (!cv.ok()) return std::string(bytes);
  std::string result;
  result.reserve(bytes.size() * 3);  // no reallocation leaves a copy
  cv.run(bytes, result, bad == undecodable::replace ? "\xEF\xBF\xBD" : "");
  return result;
}

// glibc's CP932 as it is: a character with no form fails the whole text;
// look-alikes take the bytes of the character they resemble.
std::optional<std::string> utf8_to_cp932_mapped(std::string_view utf8) {
  converter cv("CP932", "UTF-8");
  if (!cv.ok()) return std::nullopt;
  std::string result;
  result.reserve(utf8.size());  // never longer than the UTF-8: no reallocation leaves a copy
  if (cv.run(utf8, result, nullptr)) return result;
  wipe_text(result);
  return std::nullopt;
}

std::optional<std::string> utf8_nfc(std::string_view utf8) {
  if (!is_utf8(utf8)) return std::nullopt;
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  QString normal = text.normalized(QString::NormalizationForm_C);
  QByteArray bytes = normal.toUtf8();
  std::string result(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  for (QString* s : {&text, &normal}) secure_wipe(s->data(), static_cast<std::size_t>(s->size()) * sizeof(QChar));
  secure_wipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
  return result;
}

}  // namespace velkora
