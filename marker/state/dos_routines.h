// The small DOS routines of gleaner: the file search, file deletion and the
// end of the program.
#pragma once

#include <optional>
#include <string>

#include "platform/dos/file_system.h"

namespace marker {

// The directory search in progress between find_file calls.
class FileFinder {
 public:
  explicit FileFinder(dos::FileSystem& files) : search_(files) {}

  // A non-empty pattern (a path may precede the wild-card name) starts a
  // new search and gives the first matching ordinary file; an empty pattern
  // gives the next name of the search in progress. The name comes without
  // its directory, upper case, 8.3. nullopt when no (further) file matches.
  std::optional<std::string> find_file(const std::string& pattern);

 private:
  dos::DirectorySearch search_;
  bool searching_ = false;
};

// Removes the file; a failure (a missing file included) is ignored.
void delete_file(dos::FileSystem& files, const std::string& name);

// Ends the program with exit status n (throws platform::ProgramExit).
[[noreturn]] void exit_program(int n);

}  // namespace marker
