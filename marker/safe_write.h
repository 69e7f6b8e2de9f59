// Rewriting a whole text file without ever leaving a half-written one: the
// lines go to a temporary file in the same directory, which replaces the old
// file by a rename only when every write, the flush and the close succeeded;
// the directory is synced after the rename.
#pragma once

#include <memory>
#include <string>

#include "platform/dos/file_system.h"

namespace marker {

class SafeTextWriter {
 public:
  // Creates the temporary file next to path (same name, extension "$" and
  // the first two characters of path's extension: name.$MR, name.$GL).
  SafeTextWriter(dos::FileSystem& files, const std::string& path);
  // Removes the temporary file when commit() was not called or failed.
  ~SafeTextWriter();
  SafeTextWriter(const SafeTextWriter&) = delete;
  SafeTextWriter& operator=(const SafeTextWriter&) = delete;

  // Adds text and CR LF. A failure is remembered and reported by commit().
  void line(const std::string& text);

  // Writes what is left, flushes, closes and renames the temporary file
  // over path, then syncs the directory so that the new name outlives a
  // power cut. True when all of it succeeded. On false the temporary file
  // is gone, and the file at path is as it was before, unless only the
  // directory sync failed: the new file then stands at path, but may not
  // outlive a power cut. Called once.
  bool commit();

  // The temporary file's name for path.
  static std::string temporary_name(const std::string& path);

  // Removes the temporary file of path that a run killed in the middle of
  // a rewrite left behind, if there is one. The file at path itself is
  // still the good one: the rename never happened.
  static void remove_leftover(dos::FileSystem& files, const std::string& path);

 private:
  bool flush_buffer();

  dos::FileSystem& files_;
  std::string path_;
  std::string temp_;
  std::unique_ptr<dos::File> file_;
  std::string buffer_;
  bool created_ = false;
  bool failed_ = false;
  bool committed_ = false;
};

}  // namespace marker
