// Drives that DOS_DRIVES leaves unmapped, worked out from a directory whose
// place on the host is known: a data directory copied from a PC keeps the
// names it had there, so the host directory that holds it stands for the
// drive's root.
#pragma once

#include <optional>
#include <string>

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

// The line that tells the user how to map a drive, with an example for
// that letter.
std::string unmapped_drive_hint(char letter);

}  // namespace dos
