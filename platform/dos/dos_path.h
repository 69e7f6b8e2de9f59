// DOS paths on a POSIX host: drive letters mapped to host directories, "\"
// or "/" between components, each component found ignoring case.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/dos/directory_cache.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/status.h"

namespace dos {

// A DOS path taken apart: the host directory it starts from, which ".."
// never climbs above, and the components below it with "." and ".."
// already applied.
struct DosPath {
  std::string root;                     // host directory, ends in "/"
  std::vector<std::string> components;  // may be empty (the root itself)
};

// Where the last component of a DOS path begins: after its last "\" or
// "/", else after the ":" of its drive, else at 0. The text before it is
// the directory part of the path as given.
size_t last_component_start(const std::string& path);

// Splits a DOS path. "X:..." starts at the host directory of the longest
// entry of drives that holds it (see DriveMap::find), with the components
// below that entry's DOS directory; error 15 when no entry does. "\..."
// starts at the host root; anything else starts at current_dir, an
// absolute host path, and ".." may climb out of it up to the host root.
// Empty components (doubled separators) are ignored.
Status parse_dos_path(const std::string& path, const std::string& current_dir,
                      const DriveMap& drives, DosPath* out);

enum class LastComponent {
  kMustExist,  // a missing last component is error 2
  kMayBeNew,   // a missing last component is kept as given
};

// Where a DOS path lies on the host.
struct HostPath {
  std::string dir;     // host directory of the last component, ends in "/"
  std::string name;    // host name of the last component; empty for a root
  bool found = false;  // false for a kMayBeNew last component not there yet
  // Every component is held on the host under the name the DOS path gives.
  bool exact = true;
  // 0 when every directory component is held under the name the path gives;
  // else the length of the part of dir that ends with the directory holding
  // the last one found under another case. The directories of dir up to
  // there are those whose entries chose the directories that dir leads
  // through (see DirectoryWatch).
  size_t dir_watch_end = 0;
  std::string path() const { return dir + name; }
};

// Finds the host path of a parsed DOS path, component by component: the
// exact name when it exists, else the directory entry equal to it ignoring
// case (the first in byte order among case twins), looked up in listings
// kept by cache. A missing or non-directory middle component is error 3; a
// host path beyond the host's limits is 3.
Status resolve_host_path(const DosPath& path, LastComponent last,
                         DirectoryCache& cache, HostPath* out);

// The host path of the file name in the host directory dir (ending in "/"),
// found as resolve_host_path finds a last component; out->exact tells
// whether the directory holds it under that very name.
Status resolve_in_directory(const std::string& dir, const std::string& name,
                            LastComponent last, DirectoryCache& cache,
                            HostPath* out);

// Resolves every component of path as a directory (missing = error 3).
// *exact (when given) tells whether every component is held on the host
// under the name the DOS path gives; *watch_end (when given) is the
// HostPath::dir_watch_end of the directory.
Status resolve_host_directory(const DosPath& path, DirectoryCache& cache,
                              std::string* host_path, bool* exact = nullptr,
                              size_t* watch_end = nullptr);

}  // namespace dos
