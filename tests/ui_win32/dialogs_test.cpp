// Message boxes through their seam, the application title, file dialogs'
// seam.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "face_support.h"
#include "ui/win32/win32_face.h"

// <windows.h>, included after dialogs.h, maps MessageBox to MessageBoxW.
#undef MessageBox

namespace velkora {
namespace {

struct title_case {
  const char* path;
  const char* title;
};

class ProgramTitle : public testing::TestWithParam<title_case> {};

TEST_P(ProgramTitle, IsTheNameBeforeTheFirstFullStopInTitleCase) {
  EXPECT_EQ(title_from_program_path(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramTitle,
                         testing::Values(title_case{"C:\\Program Files\\Velkora\\VELKORA.EXE", "Velkora"},
                                         title_case{"C:\\x\\Velkora.exe", "Velkora"},
                                         title_case{"D:/tools/velkora.2.exe", "velkora"},
                                         title_case{"Z:\\a.b\\ReZodiz.tar.gz", "Rezodiz"}, title_case{"ÄBÇ.exe", "Äbç"},
                                         title_case{"ＶＥＬ.exe", "Ｖｅｌ"}, title_case{"C:\\dir\\", ""},
                                         title_case{"", ""}));

// The first letter stays as the file name has it.
TEST(ProgramTitle, ComesFromTheRunningProgram) { EXPECT_EQ(application_title(), "ui_win32_tests"); }

TEST(ExceptionText, GetsAFullStopAfterALetterOnly) {
  EXPECT_EQ(exception_text("失敗"), "失敗.");
  EXPECT_EQ(exception_text("failed"), "failed.");
  EXPECT_EQ(exception_text("done."), "done.");
  EXPECT_EQ(exception_text("what!"), "what!");
  EXPECT_EQ(exception_text(""), "");
}

TEST(BoxStyle, OkOnlyOrOkCancelWithTheSafeAnswerTheDefaultErrorIconForExceptions) {
  EXPECT_EQ(box_style(box_kind::message) & MB_TYPEMASK, static_cast<unsigned>(MB_OK));
  EXPECT_EQ(box_style(box_kind::message) & MB_ICONMASK, 0u);
  EXPECT_EQ(box_style(box_kind::ok_cancel) & MB_TYPEMASK, static_cast<unsigned>(MB_OKCANCEL));
  EXPECT_EQ(box_style(box_kind::ok_cancel) & MB_DEFMASK, static_cast<unsigned>(MB_DEFBUTTON1));
  EXPECT_EQ(box_style(box_kind::ok_cancel) & MB_ICONMASK, 0u);
  EXPECT_EQ(box_style(box_kind::ok_cancel_risky) & MB_TYPEMASK, static_cast<unsigned>(MB_OKCANCEL));
  EXPECT_EQ(box_style(box_kind::ok_cancel_risky) & MB_DEFMASK, static_cast<unsigned>(MB_DEFBUTTON2));
  EXPECT_EQ(box_style(box_kind::exception) & MB_TYPEMASK, static_cast<unsigned>(MB_OK));
  EXPECT_EQ(box_style(box_kind::exception) & MB_ICONMASK, static_cast<unsigned>(MB_ICONERROR));
  for (box_kind kind : {box_kind::message, box_kind::ok_cancel, box_kind::ok_cancel_risky, box_kind::exception})
    EXPECT_EQ(box_style(kind) & MB_MODEMASK, static_cast<unsigned>(MB_TASKMODAL));
}

TEST(BoxAnswers, RecordBoxesAndAnswerFromTheQueue) {
  box_answers answers;
  ShowMessage("保存しました");
  answers.then_answer(false);
  EXPECT_FALSE(MessageBox("上書きしますか", "確認"));
  EXPECT_TRUE(MessageBox("もう一度", "確認"));                    // an empty queue answers OK
  ShowException(std::runtime_error("\x83\x47\x83\x89\x81\x5B"));  // エラー in CP932
  ASSERT_EQ(answers.asked.size(), 4u);
  EXPECT_EQ(answers.asked[0].kind, box_kind::message);
  EXPECT_EQ(answers.asked[0].text, "保存しました");
  EXPECT_EQ(answers.asked[0].caption, application_title());
  EXPECT_EQ(answers.asked[1].kind, box_kind::ok_cancel);
  EXPECT_EQ(answers.asked[1].caption, "確認");
  EXPECT_EQ(answers.asked[3].kind, box_kind::exception);
  EXPECT_EQ(answers.asked[3].text, "エラー.");
  EXPECT_EQ(answers.asked[3].caption, application_title());
}

TEST(FileDialog, StandInAnswersInsteadOfTheDialog) {
  file_dialog_kind seen = file_dialog_kind::open;
  auto previous = set_file_dialog_stand_in([&](file_dialog_kind kind) {
    seen = kind;
    return std::string("C:\\データ\\一覧.csv");
  });
  test_form owner;
  EXPECT_EQ(file_dialog(&owner, file_dialog_kind::save).execute(), "C:\\データ\\一覧.csv");
  EXPECT_EQ(seen, file_dialog_kind::save);
  set_file_dialog_stand_in(previous);
  EXPECT_EQ(path_text("C:\\データ"), "C:\\データ");
}

// The file type list of the dialog the timer finds on this thread, which it
// then cancels.
std::vector<std::wstring> seen_types;
bool seen_dialog = false;

BOOL CALLBACK read_types_and_cancel(HWND window, LPARAM) {
  wchar_t name[16] = {};
  if (!IsWindowVisible(window) || !GetClassNameW(window, name, 16) || lstrcmpW(name, L"#32770") != 0) return TRUE;
  HWND types = GetDlgItem(window, 0x470);  // cmb1 of <dlgs.h>: the file types
  const auto count = SendMessageW(types, CB_GETCOUNT, 0, 0);
  for (LRESULT at = 0; at < count; ++at) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(types, CB_GETLBTEXTLEN, at, 0)), L'\0');
    SendMessageW(types, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text.data()));
    seen_types.push_back(text);
  }
  seen_dialog = true;
  PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  return FALSE;
}

void CALLBACK look_for_dialog(HWND, UINT, UINT_PTR, DWORD) {
  if (!seen_dialog) EnumThreadWindows(GetCurrentThreadId(), read_types_and_cancel, 0);
}

// No filter is one all-files entry, as the Qt face's dialogs show it.
TEST(FileDialog, OffersOneAllFilesTypeOnBothKinds) {
  test_form owner;
  for (const auto kind : {file_dialog_kind::save, file_dialog_kind::open}) {
    seen_types.clear();
    seen_dialog = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, look_for_dialog);
    EXPECT_EQ(file_dialog(&owner, kind).execute(), "");
    KillTimer(nullptr, timer);
    EXPECT_TRUE(seen_dialog);
    EXPECT_EQ(seen_types, std::vector<std::wstring>{L"すべてのファイル (*.*)"});
  }
}

}  // namespace
}  // namespace velkora
