#include "store/import_plan.h"

#include <string_view>

namespace velkora {
namespace {

bool same_login(std::string_view target, std::string_view id, const entry_row& row) {
  return target == row.target && id == row.id;
}

}  // namespace

std::vector<row_verdict> plan_rows(std::span<const entry_row> book, std::span<const entry_row> rows) {
  std::vector<row_verdict> verdicts;
  verdicts.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const entry_row& row = rows[i];
    row_verdict verdict = row_verdict::add;
    for (const entry_row& e : book) {
      if (!same_login(e.target, e.id, row)) continue;
      verdict = e.passwd == row.passwd ? row_verdict::same_in_book : row_verdict::other_password;
      if (verdict == row_verdict::same_in_book) break;
    }
    for (std::size_t j = 0; j < i && verdict != row_verdict::same_in_book; ++j) {
      if (!same_login(rows[j].target, rows[j].id, row)) continue;
      if (rows[j].passwd == row.passwd) {
        verdict = row_verdict::same_in_file;
        break;
      }
      verdict = row_verdict::other_password;
    }
    verdicts.push_back(verdict);
  }
  return verdicts;
}

std::vector<bool> first_choice(std::span<const row_verdict> verdicts, int room) {
  std::vector<bool> chosen;
  chosen.reserve(verdicts.size());
  for (row_verdict v : verdicts) {
    const bool wanted = v == row_verdict::add || v == row_verdict::other_password;
    chosen.push_back(wanted && room > 0);
    if (wanted && room > 0) --room;
  }
  return chosen;
}

}  // namespace velkora
