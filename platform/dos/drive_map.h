// Where DOS drives and directories lie on the host: the entries of
// DOS_DRIVES and the ones inferred while a program runs. An entry maps a
// drive's root ("C=/home/jane/dos") or a DOS directory on a drive
// ("C:\TAPCIS=/home/jane/mydata"); a DOS path is found through the longest
// entry that holds it.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace dos {

struct DriveMapping {
  char letter = 0;  // upper case
  // The directory's names below the drive's root, upper case, "." and ".."
  // applied; none for the root itself.
  std::vector<std::string> dirs;
  std::string host_dir;

  bool operator==(const DriveMapping& o) const {
    return letter == o.letter && dirs == o.dirs && host_dir == o.host_dir;
  }
};

class DriveMap {
 public:
  DriveMap() = default;
  // Drive roots only: DriveMap{{'C', "/home/jane/dos"}}.
  DriveMap(std::initializer_list<std::pair<char, std::string>> roots);

  // Maps the DOS directory dirs (names as in DriveMapping) of drive letter
  // (either case); an entry for the same directory is replaced.
  void map(char letter, std::vector<std::string> dirs, std::string host_dir);

  // The entry that holds the DOS path of the names components (as in
  // DriveMapping) on drive letter (upper case): of those whose names begin
  // components, ignoring case, the one with the most; null when none does.
  const DriveMapping* find(char letter,
                           const std::vector<std::string>& components) const;

  bool empty() const { return entries_.empty(); }
  const std::vector<DriveMapping>& entries() const { return entries_; }
  std::vector<DriveMapping>& entries() { return entries_; }
  bool operator==(const DriveMap& o) const { return entries_ == o.entries_; }

 private:
  std::vector<DriveMapping> entries_;
};

// Takes apart a DOS directory on a drive ("C:\TAPCIS\", "c:/tapcis", "C:",
// or the letter alone) as every DOS path is: its drive letter, upper case,
// and its names as in DriveMapping. False when it names no drive.
bool parse_drive_directory(const std::string& text, char* letter,
                           std::vector<std::string>* dirs);

// Reads the DOS_DRIVES text: entries "WHERE=DIRECTORY" separated by ";",
// WHERE being a drive letter ("C", "C:") or a DOS directory on one
// ("C:\TAPCIS", "c:/tapcis/"), of either case. Entries without "=", a
// directory or a drive letter before it are skipped; a later entry for the
// same DOS directory wins.
DriveMap parse_drive_map(const std::string& text);

}  // namespace dos
