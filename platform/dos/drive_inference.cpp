/*
 * Works out a drive's root by matching the directory names of a DOS path against the tail of a
 * known host directory, and words the messages that suggest a DOS_DRIVES entry. Both DOS paths and
 * hints go through parse_drive_directory, so names come out upper-cased with dots applied, and
 * dos_directory_text puts them back into the form that parser accepts.
 */
#include "platform/dos/drive_inference.h"

#include <cctype>
#include <vector>

#include "platform/dos/dos_name.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drive_map.h"

namespace dos {
namespace {

// "C:\TAPCIS\MAIL": the form the user writes in DOS_DRIVES.
std::string dos_directory_text(char letter,
                               const std::vector<std::string>& dirs) {
  std::string text = std::string(1, letter) + ":";
  for (const std::string& name : dirs) text += "\\" + name;
  return text;
}

std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::optional<InferredDrive> infer_drive_root(const std::string& dos_dir,
                                              const std::string& host_dir) {
  // parse_drive_directory also accepts a lone letter such as "C", which is no path here.
  if (dos_dir.size() < 2 || dos_dir[1] != ':') return std::nullopt;
  char letter = 0;
  std::vector<std::string> names;
  // The host text is taken apart as the current directory of an empty
  // relative path.
  DosPath host;
  if (!parse_drive_directory(dos_dir, &letter, &names) ||
      !parse_dos_path("", host_dir, DriveMap{}, &host).ok()) {
    return std::nullopt;
  }
  const std::vector<std::string>& dirs = host.components;
  // Must precede the subtraction, which is unsigned and would wrap.
  if (names.size() > dirs.size()) return std::nullopt;
  size_t kept = dirs.size() - names.size();
  for (size_t i = 0; i < names.size(); ++i) {
    if (!equal_ignoring_case(names[i], dirs[kept + i])) return std::nullopt;
  }
  std::string root;
  for (size_t i = 0; i < kept; ++i) root += "/" + dirs[i];
  return InferredDrive{letter, root.empty() ? "/" : root};
}

std::string unmapped_path_hint(const std::string& dos_path) {
  char letter = 0;
  std::vector<std::string> dirs;
  // Cutting at the last component leaves the directory: "C:\TAPCIS\X" gives "C:\TAPCIS\", while
  // "q:X" gives "q:", which has no names and gets the hint for a whole drive.
  std::string dir = dos_path.substr(0, last_component_start(dos_path));
  if (!parse_drive_directory(dir, &letter, &dirs)) return "";
  std::string drive(1, letter);
  if (dirs.empty()) {
    return "drive " + drive + ": is not mapped; try DOS_DRIVES='" + drive +
           "=/path/to/drive/" + lower(drive) + "'";
  }
  std::string text = dos_directory_text(letter, dirs);
  return text + " is not mapped; try DOS_DRIVES='" + text + "=/path/to/" +
         lower(dirs.back()) + "'";
}

std::string guessed_directory_note(const DriveMapping& guess) {
  std::string dir = dos_directory_text(guess.letter, guess.dirs);
  return dir + " was taken to be " + guess.host_dir +
         ", where PARAMS.CIS was found; to map it elsewhere, set DOS_DRIVES='" +
         dir + "=/path/to/folder'";
}

}  // namespace dos
