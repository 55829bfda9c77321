// CP932 conversion through glibc iconv. Each call opens its own descriptor,
// so no state is shared between calls.
#include "ui/platform/text.h"

#include <iconv.h>

#include <QList>
#include <QStringDecoder>
#include <cerrno>

#include "crypto/wipe.h"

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

  // Converts as much as it can; in and out advance. errno as iconv sets it.
  size_t step(const char*& in, size_t& in_left, char*& out, size_t& out_left) {
    auto* src = const_cast<char*>(in);
    size_t r = iconv(cd_, &src, &in_left, &out, &out_left);
    in = src;
    return r;
  }

 private:
  iconv_t cd_;
};

constexpr size_t chunk = 256;

}  // namespace

QString from_cp932(std::string_view bytes, undecodable bad) {
  converter cv("UTF-16LE", "CP932");
  QString result;
  if (!cv.ok()) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const char* in = bytes.data();
  size_t in_left = bytes.size();
  char16_t buffer[chunk];
  while (in_left > 0) {
    char* out = reinterpret_cast<char*>(buffer);
    size_t out_left = sizeof buffer;
    size_t r = cv.step(in, in_left, out, out_left);
    int err = errno;
    result.append(reinterpret_cast<const QChar*>(buffer),
                  static_cast<qsizetype>((sizeof buffer - out_left) / sizeof(char16_t)));
    if (r != static_cast<size_t>(-1) || err == E2BIG) continue;
    // EILSEQ or EINVAL (cut at the end): one byte is passed over.
    if (bad == undecodable::replace) result.append(QChar::ReplacementCharacter);
    ++in;
    --in_left;
  }
  return result;
}

std::optional<std::string> to_cp932(const QString& text) {
  converter cv("CP932", "UTF-16LE");
  if (!cv.ok()) return std::nullopt;
  const char* in = reinterpret_cast<const char*>(text.utf16());
  size_t in_left = static_cast<size_t>(text.size()) * sizeof(char16_t);
  std::string result;
  char buffer[chunk];
  while (in_left > 0) {
    char* out = buffer;
    size_t out_left = sizeof buffer;
    size_t r = cv.step(in, in_left, out, out_left);
    int err = errno;
    result.append(buffer, sizeof buffer - out_left);
    if (r == static_cast<size_t>(-1) && err != E2BIG) return std::nullopt;
  }
  return result;
}

std::optional<std::string> cp932_from_utf8(std::string_view utf8) {
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
  std::optional<std::string> cp932;
  if (!decoder.hasError()) cp932 = to_cp932(text);
  secure_wipe(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));  // it may be a password
  return cp932;
}

std::string to_cp932_marked(const QString& text) {
  if (std::optional<std::string> whole = to_cp932(text)) return *whole;
  std::string shown;
  for (char32_t c : text.toUcs4()) {
    const std::optional<std::string> one = to_cp932(QString::fromUcs4(&c, 1));
    shown += one ? *one : "?";
  }
  return shown;
}

QString cp932_refusal_text() {
  return QStringLiteral(
      "Shift-JIS (CP932) で表せない文字が含まれているため、受け付けられません。"
      "その文字を取り除いてください。");
}

}  // namespace velkora
