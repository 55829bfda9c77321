// The current directory a CSV command found, held so it can be put back:
// the data file is opened by a relative name, and a file dialog is free to
// change the directory. Main thread only.
#pragma once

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
  bool recorded() const { return fd_ >= 0; }

  // Makes the recorded directory current again. False when it cannot be.
  bool restore() const;

  // The recorded directory, where the data file lives (O_PATH descriptor).
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace velkora
