// Drives that DOS_DRIVES leaves unmapped, worked out from a directory whose
// place on the host is known: a data directory copied from a PC keeps the
// names it had there, so the host directory that holds it stands for the
// drive's root. And the lines that tell the user, once the terminal is
// given back, what was guessed and how to map what was not found.
#pragma once

#include <optional>
#include <string>

#include "platform/dos/drive_map.h"

namespace dos {

struct InferredDrive {
  char letter = 0;   // upper case
  std::string root;  // absolute host directory, no trailing "/" but for "/"
};

// The drive of dos_dir ("C:\TAPCIS\") as seen from host_dir, the absolute
// host directory that dos_dir names ("/home/jane/tapcis" gives C: =
// "/home/jane"): the last names of host_dir must equal the directory names
// of dos_dir, ignoring case, after "." and ".." are applied. Nothing when
// dos_dir names no drive or the names differ.
std::optional<InferredDrive> infer_drive_root(const std::string& dos_dir,
                                              const std::string& host_dir);

// The line that tells the user how to map the directory of dos_path, a
// path that no mapping held (DOS error 15): a DOS_DRIVES entry for that
// directory, or for the drive when the path lies in its root, with an
// example host folder. Empty when dos_path names no drive.
std::string unmapped_path_hint(const std::string& dos_path);

// The line that tells the user which DOS directory was taken to be the
// folder PARAMS.CIS was found in, and how to map it otherwise.
std::string guessed_directory_note(const DriveMapping& guess);

}  // namespace dos
