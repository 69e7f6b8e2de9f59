#include "platform/dos/drive_inference.h"

#include <cctype>

#include "platform/dos/dos_name.h"
#include "platform/dos/dos_path.h"

namespace dos {

std::optional<InferredDrive> infer_drive_root(const std::string& dos_dir,
                                              const std::string& host_dir) {
  if (dos_dir.size() < 2 || dos_dir[1] != ':') return std::nullopt;
  char letter = dos_upper(dos_dir.substr(0, 1))[0];
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  // Both texts are taken apart the way every DOS path is: the DOS one on a
  // drive that stands for the host root, the host one as the current
  // directory of an empty relative path.
  DosPath named;
  DosPath host;
  if (!parse_dos_path(dos_dir, "/", DriveMap{{letter, "/"}}, &named).ok() ||
      !parse_dos_path("", host_dir, DriveMap{}, &host).ok()) {
    return std::nullopt;
  }
  const std::vector<std::string>& names = named.components;
  const std::vector<std::string>& dirs = host.components;
  if (names.size() > dirs.size()) return std::nullopt;
  size_t kept = dirs.size() - names.size();
  for (size_t i = 0; i < names.size(); ++i) {
    if (!equal_ignoring_case(names[i], dirs[kept + i])) return std::nullopt;
  }
  std::string root;
  for (size_t i = 0; i < kept; ++i) root += "/" + dirs[i];
  return InferredDrive{letter, root.empty() ? "/" : root};
}

std::string unmapped_drive_hint(char letter) {
  std::string drive(1, letter);
  std::string lower(1, char(std::tolower(static_cast<unsigned char>(letter))));
  return "drive " + drive + ": is not mapped; try DOS_DRIVES='" + drive +
         "=/path/to/drive/" + lower + "'";
}

}  // namespace dos
