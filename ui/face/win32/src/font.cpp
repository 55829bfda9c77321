#include <map>

#include "face_internal.h"
#include "ui/platform/form.h"
#include "wide.h"

namespace velkora {
namespace {

constexpr int form_pixel_size = 12;

// The wanted face first, then the Japanese UI faces Windows versions ship.
const wchar_t* const candidates[] = {L"ＭＳ Ｐゴシック", L"MS PGothic", L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"};

// Whether the font mapper gives this face itself for it (a face that is not
// installed gets another, whose name it then reports): one lookup, where
// enumerating the fonts would read them all.
bool installed(const wchar_t* family) {
  LOGFONTW wanted{};
  wanted.lfHeight = -form_pixel_size;
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  lstrcpynW(wanted.lfFaceName, family, LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&wanted);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return lstrcmpiW(face, family) == 0;
}

const std::wstring& chosen_family() {
  static const std::wstring family = [] {
    for (const wchar_t* candidate : candidates)
      if (installed(candidate)) return std::wstring(candidate);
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
    LOGFONTW wanted{};
    wanted.lfHeight = -scale_design(form_pixel_size, dpi);  // negative: the character height in pixels
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    wanted.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(wanted.lfFaceName, chosen_family().c_str(), LF_FACESIZE);
    font = CreateFontIndirectW(&wanted);
  }
  return font;
}

}  // namespace velkora
