// The current directory a CSV command found, held so it can be put back:
// the data file is opened by a relative name, and a file dialog is free to
// change the directory. Main thread only.
#pragma once

#include "store/directory.h"

namespace velkora {

class csv_directory {
 public:
  // Records the current directory by handle, so a rename of it (or a path
  // too long to write down) does not lose it.
  csv_directory();
  // Restores the recorded directory.
  ~csv_directory();
  csv_directory(const csv_directory&) = delete;
  csv_directory& operator=(const csv_directory&) = delete;

  // False when the directory could not be recorded; the command must not run.
  bool recorded() const { return dir_.valid(); }

  // Makes the recorded directory current again. False when it cannot be.
  bool restore() const;

  // The recorded directory, where the data file lives.
  const directory& dir() const { return dir_; }

 private:
  directory dir_;
};

// What a command says when the directory cannot be recorded or restored.
inline const char* directory_lost_text() {
  return "作業フォルダを元に戻せないため、CSVの処理を中止しました。データは変更されていません。";
}

}  // namespace velkora
