/*
 * Keeps the table that says which host directory stands for a drive or for a DOS directory on it.
 * parse_drive_map cuts the setting into entries, parse_drive_directory normalizes the DOS side of
 * each, and map stores it or replaces an equal one. find then picks the entry with the most
 * directory names that begin a path. Letters and names are stored in upper case, which lets map
 * compare entries with plain equality.
 */
#include "platform/dos/drive_map.h"

#include "platform/dos/dos_name.h"
#include "platform/dos/dos_path.h"

namespace dos {
namespace {

bool begins_with(const std::vector<std::string>& components,
                 const std::vector<std::string>& dirs) {
  if (dirs.size() > components.size()) return false;
  for (size_t i = 0; i < dirs.size(); ++i) {
    if (!equal_ignoring_case(dirs[i], components[i])) return false;
  }
  return true;
}

}  // namespace

bool parse_drive_directory(const std::string& text, char* letter,
                           std::vector<std::string>* dirs) {
  if (text.empty()) return false;
  *letter = dos_upper(text.substr(0, 1))[0];
  // The letter is already written here, so callers must not use it after a false return.
  if (*letter < 'A' || *letter > 'Z') return false;
  dirs->clear();
  if (text.size() == 1) return true;
  // Parsed on a drive that stands for the host root.
  DosPath parsed;
  // The one-entry map has no directory names and so holds any path on the drive, which makes
  // parsed.components the full list.
  if (text[1] != ':' ||
      !parse_dos_path(text, "/", DriveMap{{*letter, "/"}}, &parsed).ok()) {
    return false;
  }
  for (const std::string& name : parsed.components) {
    dirs->push_back(dos_upper(name));
  }
  return true;
}

DriveMap::DriveMap(std::initializer_list<std::pair<char, std::string>> roots) {
  for (const auto& root : roots) map(root.first, {}, root.second);
}

void DriveMap::map(char letter, std::vector<std::string> dirs,
                   std::string host_dir) {
  letter = dos_upper(std::string(1, letter))[0];
  for (std::string& name : dirs) name = dos_upper(name);
  for (DriveMapping& entry : entries_) {
    // A repeated directory takes the later host: "C=/a;c:=/b" leaves one entry, for /b.
    if (entry.letter == letter && entry.dirs == dirs) {
      entry.host_dir = std::move(host_dir);
      return;
    }
  }
  entries_.push_back(
      DriveMapping{letter, std::move(dirs), std::move(host_dir)});
}

// The letter is compared as it is, so it must be upper case. The result points into entries_; do
// not keep it across a later map call.
const DriveMapping* DriveMap::find(
    char letter, const std::vector<std::string>& components) const {
  const DriveMapping* best = nullptr;
  for (const DriveMapping& entry : entries_) {
    if (entry.letter != letter || !begins_with(components, entry.dirs)) {
      continue;
    }
    if (best == nullptr || entry.dirs.size() > best->dirs.size()) best = &entry;
  }
  return best;
}

DriveMap parse_drive_map(const std::string& text) {
  DriveMap drives;
  size_t start = 0;
  // start passes text.size() only after the last entry, so the loop ends there. Empty entries, as
  // after a trailing ";", hold no "=" and are skipped, as are those with a bad DOS side or no host
  // side.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string entry = text.substr(start, end - start);
    start = end + 1;
    // DOS names hold no "=", so the first one ends the DOS side.
    size_t eq = entry.find('=');
    if (eq == std::string::npos || eq + 1 == entry.size()) continue;
    char letter = 0;
    std::vector<std::string> dirs;
    if (!parse_drive_directory(entry.substr(0, eq), &letter, &dirs)) continue;
    drives.map(letter, std::move(dirs), entry.substr(eq + 1));
  }
  return drives;
}

}  // namespace dos
