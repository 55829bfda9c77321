// The clipboard's countdown as both faces' tests check it: a fixture that
// records the watch's ticks and ends, and the whole wait of one value run
// by the clock seam.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "ui/platform/clipboard.h"
#include "ui/platform/test_seams.h"

namespace velkora::test {

class clipboard_countdown : public ::testing::Test {
 protected:
  clipboard_countdown() {
    watch_clipboard({[this](int s) { ticks.push_back(s); }, [this](clipboard_end e) { ends.push_back(e); }});
  }
  ~clipboard_countdown() override {
    watch_clipboard({});
    run_out_clipboard_time();
  }

  // A value's wait from 30 seconds: ticks as it goes on and as the clock
  // moves, rounded up, then taken off once no time is left.
  void expect_whole_wait() {
    using namespace std::chrono_literals;
    set_clipboard_text("pw");
    advance_clipboard_time(1s);
    advance_clipboard_time(28500ms);
    EXPECT_EQ(ticks, (std::vector<int>{30, 29, 1}));
    EXPECT_TRUE(ends.empty());
    advance_clipboard_time(500ms);
    EXPECT_EQ(ends, std::vector<clipboard_end>{clipboard_end::taken_off});
    EXPECT_EQ(clipboard_text(), "");
    EXPECT_EQ(clipboard_time_left(), std::nullopt);
  }

  // Once another program copied over the value: told left alone, and a
  // new value of ours ends no wait.
  void expect_left_alone(const char* copied_elsewhere) {
    run_out_clipboard_time();
    EXPECT_EQ(ends, std::vector<clipboard_end>{clipboard_end::left_alone});
    EXPECT_EQ(clipboard_text(), copied_elsewhere);
    set_clipboard_text("a");
    set_clipboard_text("b");
    EXPECT_EQ(ends.size(), 1u) << "a new value of ours ends no wait";
  }

  std::vector<int> ticks;
  std::vector<clipboard_end> ends;
};

}  // namespace velkora::test
