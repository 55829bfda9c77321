// The form font has a glyph for every character the forms draw with it,
// whatever fonts the system has: a control draws with its own font alone.
// Run also in a fresh Wine prefix with no font settings (ui_win32_fonts in
// CMakeLists.txt), where Wine's fallback for the Shift-JIS set is a face
// without Latin letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "face_support.h"
#include "ui/win32/win32_face.h"

namespace velkora {
namespace {

// What the forms show in the form font: labels, buttons, the grid's header
// and cells (ui/src, ui/include/ui/main.h).
const wchar_t* const form_texts[] = {
    L"ターゲット", L"ID", L"Password", L"Target", L"Passwd", L"**********",
    L"パスワードを入力してください", L"もう一度入力してください", L"キャンセル",
    L"ＯＫ", L"やめとく", L"ほんっとうに削除してしまう", L"追加", L"変更", L"削除",
    L"bank@example.jp 0123456789 !\"#$%&'()*+,-./:;<=>?[\\]^_`{|}~",
};

// The characters of text the font selected into a DC has no glyph for.
std::wstring missing_glyphs(HFONT font, const std::wstring& text) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  std::vector<WORD> glyphs(text.size());
  GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  DeleteDC(dc);
  std::wstring missing;
  for (std::size_t at = 0; at < text.size(); ++at)
    if (glyphs[at] == 0xFFFF) missing += text[at];
  return missing;
}

std::string face_of(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  DeleteDC(dc);
  std::string narrow;
  for (const wchar_t* c = face; *c; ++c) narrow += *c < 0x80 ? static_cast<char>(*c) : '?';
  return narrow;
}

TEST(FormFont, HasAGlyphForEveryCharacterTheFormsDraw) {
  test_form owner;
  label* caption = make_label(&owner, "ID", 8, 8);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(caption->handle(), WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  for (const wchar_t* text : form_texts)
    EXPECT_EQ(missing_glyphs(font, text), L"") << "in the face " << face_of(font);
}

}  // namespace
}  // namespace velkora
