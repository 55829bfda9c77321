#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "face_internal.h"
#include "ui/win32/win32_windows.h"
#include "wide.h"

namespace velkora {
namespace {

constexpr int form_pixel_size = 12;

// The wanted face first, then the Japanese UI faces Windows versions ship.
const wchar_t* const candidates[] = {L"ＭＳ Ｐゴシック", L"MS PGothic", L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"};

// What the forms draw in the form font: Latin letters, digits and signs
// ("ID", "Password", "CSV", "Ver0.2") beside kana and kanji. A face is taken
// only if it has a glyph for each: a control draws with its font alone, and
// a Japanese face without Latin letters (Droid Sans Fallback) draws "ID" as
// boxes.
constexpr wchar_t probe_text[] = L"IDPassword CSV Ver0.2 ＯＫ!?#@ データ入力 パスワードを管理変更追加削除 ターゲット 表示設定";

LOGFONTW form_logfont(const wchar_t* family, int pixels) {
  LOGFONTW wanted{};
  wanted.lfHeight = -pixels;  // negative: the character height in pixels
  wanted.lfWeight = FW_NORMAL;
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  wanted.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(wanted.lfFaceName, family, LF_FACESIZE);
  return wanted;
}

// Whether the font mapper gives this face itself (a face that is not
// installed gets another, whose name it then reports) and the face has
// every glyph of the probe: one lookup, where enumerating the fonts would
// read them all.
bool fits(const wchar_t* family) {
  const LOGFONTW wanted = form_logfont(family, form_pixel_size);
  HFONT font = CreateFontIndirectW(&wanted);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  constexpr int length = static_cast<int>(std::size(probe_text)) - 1;
  WORD glyphs[length] = {};
  const bool drawn = GetGlyphIndicesW(dc, probe_text, length, glyphs, GGI_MARK_NONEXISTING_GLYPHS) == length &&
                     std::find(std::begin(glyphs), std::end(glyphs), WORD{0xFFFF}) == std::end(glyphs);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  return drawn && lstrcmpiW(face, family) == 0;
}

struct installed_face {
  std::wstring name;
  bool proportional;
};

int CALLBACK collect_family(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM found) {
  // Not the vertical writing faces ("@..."), not bitmap fonts, which have
  // a few sizes only.
  if (font->lfFaceName[0] != L'@' && (type & (TRUETYPE_FONTTYPE | DEVICE_FONTTYPE)))
    reinterpret_cast<std::vector<installed_face>*>(found)->push_back(
        {font->lfFaceName, (font->lfPitchAndFamily & 3) == VARIABLE_PITCH});
  return 1;
}

// The installed faces with the Shift-JIS set, proportional ones first, as
// the wanted face is.
std::vector<installed_face> japanese_families() {
  std::vector<installed_face> found;
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  HDC dc = CreateCompatibleDC(nullptr);
  EnumFontFamiliesExW(dc, &wanted, collect_family, reinterpret_cast<LPARAM>(&found), 0);
  DeleteDC(dc);
  std::stable_partition(found.begin(), found.end(), [](const installed_face& f) { return f.proportional; });
  return found;
}

const std::wstring& chosen_family() {
  static const std::wstring family = [] {
    for (const wchar_t* candidate : candidates)
      if (fits(candidate)) return std::wstring(candidate);
    // None of the faces Windows ships: any installed face that draws it all.
    for (const installed_face& candidate : japanese_families())
      if (fits(candidate.name.c_str())) return candidate.name;
    return std::wstring();  // the font mapper picks a face with the Shift-JIS set
  }();
  return family;
}

}  // namespace

font_choice form_font() { return {narrow(chosen_family()), form_pixel_size}; }

HFONT form_hfont(int dpi) {
  static std::map<int, HFONT> fonts;
  HFONT& font = fonts[dpi];
  if (!font) {
    const LOGFONTW wanted = form_logfont(chosen_family().c_str(), scale_design(form_pixel_size, dpi));
    font = CreateFontIndirectW(&wanted);
  }
  return font;
}

}  // namespace velkora
