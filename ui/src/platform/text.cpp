// CP932 conversion through glibc iconv. Each call opens its own descriptor,
// so no state is shared between calls.
#include "ui/platform/text.h"

#include <iconv.h>

#include <QList>
#include <QStringDecoder>
#include <cerrno>

#include "crypto/wipe.h"
#include "store/entry_table.h"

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

namespace {

// glibc's CP932 as it is: a character with no form fails the whole text;
// look-alikes take the bytes of the character they resemble.
std::optional<std::string> mapped(const QString& text) {
  converter cv("CP932", "UTF-16LE");
  if (!cv.ok()) return std::nullopt;
  const char* in = reinterpret_cast<const char*>(text.utf16());
  size_t in_left = static_cast<size_t>(text.size()) * sizeof(char16_t);
  std::string result;
  result.reserve(in_left);  // two bytes at most per UTF-16 unit: no reallocation leaves a copy
  char buffer[chunk];
  while (in_left > 0) {
    char* out = buffer;
    size_t out_left = sizeof buffer;
    size_t r = cv.step(in, in_left, out, out_left);
    int err = errno;
    result.append(buffer, sizeof buffer - out_left);
    if (r == static_cast<size_t>(-1) && err != E2BIG) {
      secure_wipe(buffer, sizeof buffer);
      wipe_text(result);
      return std::nullopt;
    }
  }
  secure_wipe(buffer, sizeof buffer);
  return result;
}

void wipe(QString& text) {
  secure_wipe(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
  text.clear();
}

// Whether the bytes decode to exactly the text they came from.
bool comes_back(const std::string& bytes, const QString& text) {
  QString back = from_cp932(bytes);
  const bool same = back == text;
  wipe(back);
  return same;
}

// The first character of text that does not come back as itself; a lone
// surrogate is named by its own value.
char32_t first_refused(const QString& text) {
  for (qsizetype at = 0, next = 0; at < text.size(); at = next) {
    const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
    next = at + (pair ? 2 : 1);
    const char32_t c = pair ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1)) : text.at(at).unicode();
    QString one = text.mid(at, next - at);
    std::optional<std::string> bytes = mapped(one);
    const bool taken = bytes && comes_back(*bytes, one);
    if (bytes) wipe_text(*bytes);
    wipe(one);
    if (!taken) return c;
  }
  return QChar::ReplacementCharacter;  // not reached for text mapped() refused or changed
}

// Characters CP932 gives back as another, and the look-alike it holds.
struct look_alike {
  char32_t typed, instead;
};
constexpr look_alike look_alikes[] = {
    {U'\u301C', U'\uFF5E'},  // WAVE DASH, FULLWIDTH TILDE
    {U'\u2212', U'\uFF0D'},  // MINUS SIGN, FULLWIDTH HYPHEN-MINUS
    {U'\u2016', U'\u2225'},  // DOUBLE VERTICAL LINE, PARALLEL TO
    {U'\u00A2', U'\uFFE0'},  // CENT SIGN, FULLWIDTH CENT SIGN
    {U'\u00A3', U'\uFFE1'},  // POUND SIGN, FULLWIDTH POUND SIGN
    {U'\u00AC', U'\uFFE2'},  // NOT SIGN, FULLWIDTH NOT SIGN
    {U'\u2014', U'\u2015'},  // EM DASH, HORIZONTAL BAR
    {U'\u00A5', U'\uFFE5'},  // YEN SIGN (would come back as '\\'), FULLWIDTH YEN SIGN
    {U'\u203E', U'\uFFE3'},  // OVERLINE (would come back as '~'), FULLWIDTH MACRON
};

// 「〜」(U+301C)
QString named(char32_t c) {
  return QStringLiteral("「%1」(U+%2)")
      .arg(QString::fromUcs4(&c, 1), QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0'));
}

}  // namespace

cp932_conversion to_cp932(const QString& text) {
  cp932_conversion result;
  result.bytes = mapped(text);
  if (result.bytes && comes_back(*result.bytes, text)) return result;
  if (result.bytes) wipe_text(*result.bytes);
  result.bytes.reset();
  result.refused = first_refused(text);
  return result;
}

cp932_conversion cp932_from_utf8(std::string_view utf8) {
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
  cp932_conversion cp932 = to_cp932(text);
  wipe(text);  // it may be a password
  return cp932;
}

std::optional<std::string> phrase_to_cp932(const QString& text) { return mapped(text); }

std::string to_cp932_marked(const QString& text) {
  if (std::optional<std::string> whole = mapped(text)) return *whole;
  std::string shown;
  for (char32_t c : text.toUcs4()) {
    const std::optional<std::string> one = mapped(QString::fromUcs4(&c, 1));
    shown += one ? *one : "?";
  }
  return shown;
}

QString cp932_refusal_text() {
  return QStringLiteral(
      "Shift-JIS (CP932) で表せない文字が含まれているため、受け付けられません。"
      "その文字を取り除いてください。");
}

QString cp932_refusal_text(char32_t refused) {
  for (const look_alike& l : look_alikes)
    if (l.typed == refused)
      return QStringLiteral(
                 "%1 は Shift-JIS (CP932) で保存すると別の文字に変わるため、受け付けられません。"
                 "代わりに%2 を使ってください。")
          .arg(named(refused), named(l.instead));
  return QStringLiteral("%1 は Shift-JIS (CP932) で表せないため、受け付けられません。その文字を取り除いてください。")
      .arg(named(refused));
}

QString cp932_length_text(int limit) {
  return QStringLiteral("保存できるのは Shift-JIS (CP932) で%1バイト（半角%1文字、全角%2文字）までです。")
      .arg(limit)
      .arg(limit / 2);
}

}  // namespace velkora
