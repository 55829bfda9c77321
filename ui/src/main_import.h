// The import of another program's export as the main window's commands run
// it: 「ほかのソフトから取り込み」, and 「CSV入力」 handing such a file over.
#pragma once

#include <string>

#include "csv_directory.h"

namespace velkora {

// For 「CSV入力」, once its dialog chose path: a file whose first line is
// the header of a known export holds another program's columns, which
// replacing the book with its lines would garble. Then the user is told so
// and offered the import instead (the directory restored first); true, and
// 「CSV入力」 does nothing more, whatever the answer. False for any other
// file, and one that cannot be read: 「CSV入力」 goes on as for its own.
bool offered_as_export(const csv_directory& start, const std::string& path);

}  // namespace velkora
