// Reading gleaner's text files: DOS text, lines ended by CR LF, read in one
// streaming pass. Lines come back as stored, blanks kept; the only changes
// are that a tab becomes blanks up to the next column that is a multiple of
// 8 and that a Ctrl-Z ends the file. Every byte else, those above 127 and
// NUL included, is kept as it is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dos/file_system.h"

namespace marker {

class TextFileReader {
 public:
  // Opens path for reading; ok() tells whether that worked, unreadable()
  // whether it failed for a file that is there.
  TextFileReader(dos::FileSystem& files, const std::string& path);
  ~TextFileReader() { close(); }
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  bool ok() const { return file_ != nullptr; }

  // True when the file is there but could not be opened (any failure but
  // "file not found" and "path not found"), or when a read failed. Such a
  // file must not be taken for a missing or a shorter one: what was read of
  // it is not all it holds. Closing does not clear it.
  bool unreadable() const { return unreadable_; }

  // The DOS error number of the open, 0 when it opened: 3 tells a missing
  // directory from a missing file (2).
  int open_error() const { return open_error_; }

  // The next line into *line, without its line end. A line ends at CR LF,
  // and also at a lone LF or a lone CR; a last line without a line end
  // counts when it holds at least one character. Returns false at the end
  // of the file, at a Ctrl-Z, or when a read fails (the line it cut short
  // is dropped); nothing is returned after that.
  bool next_line(std::string* line);

  // Closes the file; harmless when it is closed or was never opened.
  void close();

 private:
  bool fill();

  std::unique_ptr<dos::File> file_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool at_end_ = false;
  bool unreadable_ = false;
  int open_error_ = 0;
};

// A tab in a line read from a text file: blanks are added until the length
// of *line is the next multiple of 8 (always at least one blank).
void expand_tab(std::string* line);

}  // namespace marker
