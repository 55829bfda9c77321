// Held keys and the input method's Enter, given as a user gives them: the
// strokes go in through the system's input (SendInput), where a key already
// down comes out marked as a repeat, and are taken by the real loops: the
// forms', the pass phrase prompt's, MessageBoxW's.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "face_support.h"
#include "ui/key_input.h"
#include "ui/platform/check_list.h"
#include "ui/platform/choice_box.h"
#include "ui/platform/text.h"

// These need <windows.h> first.
// clang-format off
#include <windows.h>
#include <imm.h>
// clang-format on

// <windows.h> maps MessageBox to MessageBoxW.
#undef MessageBox

namespace velkora {
namespace {

struct stroke {
  WORD key;
  bool up;
};
using strokes = std::vector<stroke>;

// Down, `repeats` more downs as the held key's auto-repeat, up.
strokes hold(WORD key, int repeats) {
  strokes held(static_cast<std::size_t>(repeats) + 1, stroke{key, false});
  held.push_back({key, true});
  return held;
}
strokes press(WORD key) { return hold(key, 0); }
strokes down(WORD key) { return {{key, false}}; }
strokes up(WORD key) { return {{key, true}}; }

// Queued before anything runs: each stroke goes to the window that has the
// focus when a loop takes it, as keys typed ahead do.
void type_ahead(std::initializer_list<strokes> parts) {
  for (const strokes& part : parts)
    for (const stroke& s : part) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = s.key;
      in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(s.key, MAPVK_VK_TO_VSC));
      in.ki.dwFlags = s.up ? KEYEVENTF_KEYUP : 0;
      ASSERT_EQ(SendInput(1, &in, sizeof in), 1u);
    }
}

// Once the typed keys have run out, closes the window on top (the only one
// enabled), then the next, as the close box would: a timer's message comes
// only when no input waits.
class close_when_input_runs_out {
 public:
  close_when_input_runs_out() : timer_(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, close_top)) { closed = 0; }
  ~close_when_input_runs_out() { KillTimer(nullptr, timer_); }
  close_when_input_runs_out(const close_when_input_runs_out&) = delete;
  close_when_input_runs_out& operator=(const close_when_input_runs_out&) = delete;
  static inline int closed = 0;

 private:
  static BOOL CALLBACK close_one(HWND window, LPARAM) {
    if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    ++closed;
    PostMessageW(window, WM_CLOSE, 0, 0);
    return FALSE;
  }
  static void CALLBACK close_top(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), close_one, 0); }
  UINT_PTR timer_;
};

// One button, which has the focus once shown; it counts its clicks and
// then does what the test gives it.
class one_button_form : public form {
 public:
  explicit one_button_form(widget* owner) : form(owner) {
    set_caption("次へ");
    set_outer_size(240, 120);
    go = make_button(this, "OK", {8, 40, 75, 25}, [this] {
      ++clicks;
      if (then) then();
    });
  }
  button* go;
  int clicks = 0;
  std::function<void()> then;
};

// A held key acts once, where it went down: its repeats act neither there
// nor in the window its press opened, which a fresh press of it then
// reaches.
struct held_case {
  const char* name;
  WORD key;
};

class HeldKey : public testing::TestWithParam<held_case> {};

TEST_P(HeldKey, ActsOnceAndNotInTheWindowItsPressOpened) {
  test_form owner;
  one_button_form first(&owner);
  one_button_form next(&first);
  first.then = [&] { next.show_modal(); };
  // Esc clicks the cancel button wherever the focus is.
  first.set_cancel_button(*first.go);
  next.set_cancel_button(*next.go);
  type_ahead({hold(GetParam().key, 3), press(GetParam().key)});
  close_when_input_runs_out ending;
  first.show_modal();
  EXPECT_EQ(first.clicks, 1);
  EXPECT_EQ(next.clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKey,
                         testing::Values(held_case{"enter_on_a_button", VK_RETURN},
                                         held_case{"space_on_a_button", VK_SPACE},
                                         held_case{"escape_at_a_cancel_button", VK_ESCAPE}),
                         [](const auto& info) { return std::string(info.param.name); });

// Space held on a check list toggles the current row's box once.
TEST(HeldKey, SpaceOnACheckListTogglesOnce) {
  test_form owner;
  form holder(&owner);
  holder.set_outer_size(300, 200);
  check_list* list = make_check_list(&holder, {8, 8, 260, 120}, {{"行", 60}, {"ターゲット", 160}});
  set_list_rows(*list, {{"1", "a"}, {"2", "b"}}, {false, false});
  int toggles = 0;
  on_check(*list, [&] { ++toggles; });
  type_ahead({hold(VK_SPACE, 3)});
  close_when_input_runs_out ending;
  holder.show_modal();
  EXPECT_EQ(toggles, 1);
  EXPECT_TRUE(row_checked(*list, 0));
}

// Escape on an open drop-down list closes the list; the next one is キャンセル.
TEST(Escape, ClosesAnOpenDropDownBeforeTheForm) {
  test_form owner;
  form holder(&owner);
  holder.set_outer_size(300, 200);
  int cancels = 0;
  button* cancel = make_button(&holder, "キャンセル", {8, 120, 90, 25}, [&] {
    ++cancels;
    holder.set_modal_result(mr_cancel);
  });
  holder.set_cancel_button(*cancel);
  choice_box* choice = make_choice_box(&holder, {8, 8, 160, 22}, {"UTF-8", "Shift-JIS (CP932)"});
  holder.when_on_screen([&] {
    set_focus(*choice);
    SendMessageW(choice->handle(), CB_SHOWDROPDOWN, TRUE, 0);
  });
  type_ahead({press(VK_ESCAPE)});
  close_when_input_runs_out ending;
  holder.show_modal();
  EXPECT_EQ(cancels, 0);
  EXPECT_FALSE(SendMessageW(choice->handle(), CB_GETDROPPEDSTATE, 0, 0));
}

struct prompt_answer {
  int result;
  std::string typed;
  bool operator==(const prompt_answer&) const = default;
};

void PrintTo(const prompt_answer& a, std::ostream* out) { *out << a.result << " \"" << a.typed << '"'; }

// The add dialog's OK held: the pass phrase prompt it opens takes no repeat
// as its Enter, and what the user types next is the phrase.
TEST(HeldKey, EnterDoesNotConfirmThePromptItsPressOpened) {
  test_form owner;
  one_button_form first(&owner);
  std::vector<prompt_answer> answers;
  first.then = [&] {
    std::string typed;
    const int result = prompt_pass_phrase(&first, typed, true);
    answers.push_back({result, typed});
  };
  type_ahead({hold(VK_RETURN, 3), press('A'), press(VK_RETURN)});
  close_when_input_runs_out ending;
  first.show_modal();
  EXPECT_EQ(answers, (std::vector<prompt_answer>{{mr_ok, "a"}}));
}

// A question asked by a held Enter waits for a fresh press.
TEST(HeldKey, EnterDoesNotAnswerTheMessageBoxItsPressOpened) {
  test_form owner;
  one_button_form first(&owner);
  std::vector<bool> answers;
  first.then = [&] { answers.push_back(MessageBox("続けますか？", "確認")); };
  type_ahead({hold(VK_RETURN, 3), press(VK_RETURN)});
  close_when_input_runs_out ending;
  first.show_modal();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(first.clicks, 1);
}

// Space still down as Enter confirms the phrase (typed fast, the keys
// overlap): its repeats and its release reach the next window's focused
// button, which only a fresh press clicks.
TEST(HeldKey, SpaceThatOutlivesThePromptDoesNotClickTheNextButton) {
  test_form owner;
  type_ahead({down(VK_SPACE), press(VK_RETURN), down(VK_SPACE), down(VK_SPACE), up(VK_SPACE), press(VK_SPACE)});
  close_when_input_runs_out ending;
  std::string typed;
  EXPECT_EQ(prompt_pass_phrase(&owner, typed), mr_ok);
  EXPECT_EQ(typed, " ");
  one_button_form next(&owner);
  next.show_modal();
  EXPECT_EQ(next.clicks, 1);
}

// The real box: Enter answers its default, OK for a plain question and
// Cancel for a risky one; Esc answers Cancel.
struct box_case {
  const char* name;
  question kind;
  WORD key;
  bool ok;
};

class RealBox : public testing::TestWithParam<box_case> {};

TEST_P(RealBox, AnswersAFreshKeyAsItsButton) {
  test_form owner;
  type_ahead({press(GetParam().key)});
  close_when_input_runs_out ending;
  EXPECT_EQ(MessageBox("空のパスワードにしますか？", "確認", GetParam().kind), GetParam().ok);
  EXPECT_EQ(close_when_input_runs_out::closed, 0) << "the key answered the box";
}

INSTANTIATE_TEST_SUITE_P(Keys, RealBox,
                         testing::Values(box_case{"plain_enter_is_ok", question::plain, VK_RETURN, true},
                                         box_case{"risky_enter_is_cancel", question::risky, VK_RETURN, false},
                                         box_case{"plain_escape_is_cancel", question::plain, VK_ESCAPE, false},
                                         box_case{"risky_escape_is_cancel", question::risky, VK_ESCAPE, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs each step when its message comes, in the order posted among the
// posted keys.
std::deque<std::function<void()>> steps;

LRESULT CALLBACK run_step(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_APP) return DefWindowProcW(window, message, wparam, lparam);
  auto step = std::move(steps.front());
  steps.pop_front();
  step();
  return 0;
}

HWND step_window() {
  static const HWND window = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = run_step;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VelkoraTestSteps";
    RegisterClassW(&wc);
    return CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  }();
  return window;
}

void post_step(std::function<void()> step) {
  steps.push_back(std::move(step));
  PostMessageW(step_window(), WM_APP, 0, 0);
}

// The Enter that confirms a conversion, as a Japanese input method hands
// it over: its press comes as VK_PROCESSKEY, the result as characters, then
// (from some input methods) the character '\r', its repeats, once the
// conversion is done, as plain repeated Enters, and its release as
// VK_RETURN. The phrase is composed by the real imm32, the keys around it
// are posted: Wine's input method does not take the Enter itself.
TEST(InputMethod, EnterThatConfirmsTheConversionDoesNotConfirmThePrompt) {
  test_form owner;
  Tkey_input_form prompt(&owner);
  const HWND edit = prompt.key_edit->handle();
  const LPARAM enter = static_cast<LPARAM>(MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC)) << 16 | 1;
  const LPARAM repeated = enter | LPARAM{1} << 30, released = repeated | LPARAM{1} << 31;
  bool open_after_conversion = false;
  std::string text_after_conversion;
  prompt.when_on_screen([&] {
    HIMC context = ImmGetContext(edit);
    ASSERT_NE(context, nullptr);
    ImmSetOpenStatus(context, TRUE);
    const std::wstring reading = L"ひみつ";
    ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(reading.c_str()),
                             static_cast<DWORD>(reading.size() * sizeof(wchar_t)), nullptr, 0);
    PostMessageW(edit, WM_KEYDOWN, VK_PROCESSKEY, enter);
    post_step([&, context] {
      ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
      ImmReleaseContext(edit, context);
      PostMessageW(edit, WM_CHAR, L'\r', enter);
      PostMessageW(edit, WM_KEYDOWN, VK_RETURN, repeated);
      PostMessageW(edit, WM_KEYDOWN, VK_RETURN, repeated);
      PostMessageW(edit, WM_KEYUP, VK_RETURN, released);
      post_step([&] {
        open_after_conversion = IsWindowVisible(win32_window(prompt).handle()) && prompt.modal_result() == mr_none;
        text_after_conversion = edit_text(*prompt.key_edit);
      });
    });
  });
  type_ahead({press(VK_RETURN)});  // input comes after every posted message
  close_when_input_runs_out ending;
  EXPECT_EQ(prompt.show_modal(), mr_ok);
  process_messages();  // steps left should the prompt have ended early
  EXPECT_TRUE(open_after_conversion);
  EXPECT_EQ(text_after_conversion, "ひみつ");
  EXPECT_EQ(prompt.accepted_phrase(), phrase_to_cp932("ひみつ"));
}

}  // namespace
}  // namespace velkora
