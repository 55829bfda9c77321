// What the import from another program's export says, all in one place.
#pragma once

#include <string>
#include <vector>

#include "import_preview.h"

namespace velkora {

// The choices of the preview: the encodings in export_encoding's order,
// whether the first line names the columns, and the columns (none first).
std::vector<std::string> encoding_items();
std::vector<std::string> header_items();
std::vector<std::string> column_items(int columns);
// "3列目": the grid of first lines names its columns so.
std::string column_caption(int column);

// Which program wrote the file, or that the columns are the user's to pick.
std::string format_text(const import_preview& p);
// What a listed row's last column says: another password for a login there
// already, a target taken from the URL, no room (a listed row first left
// unchecked).
std::string row_note(const preview_row& row);
// The counts, the columns not carried over and what stops the reading.
std::string summary_text(const import_preview& p, int checked);

// The preview's refusals of 取り込む.
std::string nothing_checked_text();
std::string over_room_text(int room);

// 「CSV入力」's word on a file another program exported.
std::string belongs_to_import_text(export_format format);
// After the rows went in: how many, and that the file should go.
std::string delete_export_reminder(int added, bool saved, std::string_view path);

}  // namespace velkora
