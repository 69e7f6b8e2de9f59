/*
 * Finds files one name per call, deletes them and ends the program by exception; searching_
 * carries the state of the search from one find_file call to the next.
 */
#include "marker/state/dos_routines.h"

#include "platform/host.h"

namespace marker {

std::optional<std::string> FileFinder::find_file(const std::string& pattern) {
  dos::FoundFile found;
  dos::Status status;
  if (!pattern.empty()) {
    searching_ = true;
    status = search_.find_first(pattern, &found);
  } else if (searching_) {
    status = search_.find_next(&found);
  } else {
    return std::nullopt;
  }
  if (!status.ok()) {
    // From here an empty pattern gives nullopt until a new pattern starts a search.
    searching_ = false;
    return std::nullopt;
  }
  return found.name;
}

void delete_file(dos::FileSystem& files, const std::string& name) {
  (void)files.remove(name);
}

void exit_program(int n) { throw platform::ProgramExit(n); }

}  // namespace marker
