// The store tests' fixture: a fresh temporary current directory per test
// and a message display that records.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "store/pass_key.h"
#include "support/files.h"
#include "support/rows.h"
#include "support/temp_dir.h"

namespace velkora::test {

// Runs each test in a fresh temporary directory as the current directory
// with an empty table, the key of a fixed pass phrase, no hook and a
// recording display.
class data_dir_test : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.emplace();
    std::memset(entry_table, 0, sizeof entry_table);
    entry_count = 0;
    derive_key("store test");
    set_data_file_step_hook({});
    set_message_display([this](std::string_view text) { messages.emplace_back(text); });
  }
  void TearDown() override {
    set_message_display({});
    set_data_file_step_hook({});
    dir_.reset();
  }

  // The one message expected, composed with an empty detail.
  std::vector<std::string> bare(int kind) const { return {compose_error(kind, "")}; }

  std::vector<std::string> messages;

 private:
  std::optional<temp_cwd> dir_;
};

}  // namespace velkora::test
