// Knowing an export by its header and taking entries out of its rows.
#include "store/other_exports.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace velkora {
namespace {

// A format: the column names its header holds (lower case), and which of
// them hold the title, URL, user name, password and item type ("" none).
struct format_columns {
  export_format format;
  std::string_view name;
  std::initializer_list<std::string_view> signature;
  std::string_view title, url, username, password, type;
};

// Headers as the programs write them today; older versions may lack the
// trailing columns, which is why the signatures hold only what every
// version has.
const std::array<format_columns, 7> formats = {{
    {export_format::keepassxc,
     "KeePassXC",
     {"group", "title", "username", "password", "url", "notes"},
     "title",
     "url",
     "username",
     "password",
     ""},
    {export_format::keepass2,
     "KeePass 2",
     {"account", "login name", "password", "web site", "comments"},
     "account",
     "web site",
     "login name",
     "password",
     ""},
    {export_format::chrome,
     "Chrome / Edge",
     {"name", "url", "username", "password"},
     "name",
     "url",
     "username",
     "password",
     ""},
    {export_format::firefox,
     "Firefox",
     {"url", "username", "password", "httprealm", "formactionorigin"},
     "",
     "url",
     "username",
     "password",
     ""},
    {export_format::bitwarden,
     "Bitwarden",
     {"type", "name", "login_uri", "login_username", "login_password"},
     "name",
     "login_uri",
     "login_username",
     "login_password",
     "type"},
    {export_format::onepassword,
     "1Password",
     {"title", "url", "username", "password", "otpauth", "favorite", "archived", "tags"},
     "title",
     "url",
     "username",
     "password",
     ""},
    {export_format::apple,
     "Apple Passwords",
     {"title", "url", "username", "password", "otpauth"},
     "title",
     "url",
     "username",
     "password",
     ""},
}};

// Columns that say nothing the user would miss in the book.
constexpr std::array<std::string_view, 17> bookkeeping = {"group",
                                                          "folder",
                                                          "favorite",
                                                          "favourite",
                                                          "archived",
                                                          "tags",
                                                          "icon",
                                                          "last modified",
                                                          "created",
                                                          "guid",
                                                          "timecreated",
                                                          "timelastused",
                                                          "timepasswordchanged",
                                                          "httprealm",
                                                          "formactionorigin",
                                                          "reprompt",
                                                          "type"};

std::string folded(std::string_view name) {
  const std::size_t first = name.find_first_not_of(" \t");
  const std::size_t last = name.find_last_not_of(" \t");
  std::string out = first == std::string_view::npos ? std::string() : std::string(name.substr(first, last - first + 1));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

int column_of(const std::vector<std::string>& names, std::string_view name) {
  if (name.empty()) return -1;
  const auto at = std::find(names.begin(), names.end(), name);
  return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

const std::string& field_or_empty(const export_record& record, int column) {
  static const std::string none;
  return column >= 0 && static_cast<std::size_t>(column) < record.fields.size()
             ? record.fields[static_cast<std::size_t>(column)]
             : none;
}

bool is_login(const export_record& record, const column_map& columns) {
  if (columns.type < 0) return true;
  return folded(field_or_empty(record, columns.type)) == "login";
}

}  // namespace

std::string_view format_name(export_format format) {
  for (const format_columns& f : formats)
    if (f.format == format) return f.name;
  return {};
}

std::optional<recognised_export> recognise_export(const std::vector<std::string>& header) {
  std::vector<std::string> names;
  for (const std::string& h : header) names.push_back(folded(h));
  const format_columns* best = nullptr;
  for (const format_columns& f : formats) {
    const bool all = std::all_of(f.signature.begin(), f.signature.end(),
                                 [&](std::string_view n) { return column_of(names, n) >= 0; });
    if (all && (!best || f.signature.size() > best->signature.size())) best = &f;
  }
  if (!best) return std::nullopt;
  return recognised_export{
      best->format,
      {column_of(names, best->title), column_of(names, best->url), column_of(names, best->username),
       column_of(names, best->password), column_of(names, best->type)}};
}

int password_column(const std::vector<std::string>& header) {
  constexpr std::array<std::string_view, 6> passwords = {"password", "passwd", "pwd", "pass", "パスワード", "暗証番号"};
  constexpr std::array<std::string_view, 20> others = {
      "username",       "user",   "login",    "id",      "email",      "account",    "name",
      "title",          "url",    "site",     "service", "ユーザー名", "ユーザーid", "アカウント",
      "メールアドレス", "サイト", "サービス", "名前",    "タイトル",   "ターゲット"};
  const auto is = [](const auto& names, const std::string& field) {
    return std::find(names.begin(), names.end(), folded(field)) != names.end();
  };
  // A row whose password is "password" names no other column.
  if (std::none_of(header.begin(), header.end(), [&](const std::string& f) { return is(others, f); })) return -1;
  for (std::size_t c = 0; c < header.size(); ++c)
    if (is(passwords, header[c])) return static_cast<int>(c);
  return -1;
}

std::string url_host(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
  url = url.substr(0, url.find_first_of("/?#"));
  if (const std::size_t at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
  if (url.starts_with('[')) return std::string(url.substr(0, url.find(']') + 1));  // an IPv6 address
  return std::string(url.substr(0, url.find(':')));
}

std::vector<export_row> export_rows(const export_table& table, std::size_t first, const column_map& columns) {
  std::vector<export_row> rows;
  for (std::size_t i = first; i < table.records.size(); ++i) {
    const export_record& record = table.records[i];
    export_row& row = rows.emplace_back();
    row.line = record.line;
    const std::string& title = field_or_empty(record, columns.title);
    const std::string& url = field_or_empty(record, columns.url);
    row.fields.id = field_or_empty(record, columns.username);
    row.fields.passwd = field_or_empty(record, columns.password);
    row.target_from_url = title.empty() && !url.empty();
    row.fields.target = row.target_from_url ? url_host(url) : title;
    row.not_a_login = !is_login(record, columns);
    row.empty = title.empty() && url.empty() && row.fields.id.empty() && row.fields.passwd.empty();
  }
  return rows;
}

std::vector<int> columns_left_behind(const export_table& table, std::size_t first, const column_map& columns) {
  std::vector<int> left;
  std::size_t widest = 0;
  for (const export_record& r : table.records) widest = std::max(widest, r.fields.size());
  for (std::size_t c = 0; c < widest; ++c) {
    const int column = static_cast<int>(c);
    const bool carried =
        column == columns.title || column == columns.username || column == columns.password || column == columns.type;
    const std::string name = first > 0 ? folded(field_or_empty(table.records.front(), column)) : std::string();
    if (carried || std::find(bookkeeping.begin(), bookkeeping.end(), name) != bookkeeping.end()) continue;
    const bool holds_value =
        std::any_of(table.records.begin() + static_cast<std::ptrdiff_t>(first), table.records.end(),
                    [&](const export_record& r) { return is_login(r, columns) && !field_or_empty(r, column).empty(); });
    if (holds_value) left.push_back(column);
  }
  return left;
}

void wipe_export_rows(std::vector<export_row>& rows) {
  for (export_row& row : rows) wipe_row(row.fields);
  rows.clear();
}

}  // namespace velkora
