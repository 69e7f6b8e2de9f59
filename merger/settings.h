// Turning the settings as the options left them into the ones the run uses:
// normalised directories and extension, the two lines of PARAMS.CIS that
// pigeon reads, and the merge file's name and directory.
#pragma once

#include <string>

#include "merger/run_state.h"
#include "platform/dos/file_system.h"

namespace merger {

// Lines 14 (the EasyPlex directory) and 82 (the user's name) of PARAMS.CIS,
// without their line ends. A line the file does not reach is empty.
struct ParamsLines {
  std::string data_dir;
  std::string user_name;
};

// Reads PARAMS.CIS in dir; false (and both lines empty) when it cannot be
// opened. Lines are read 99 characters at a time, as the file was always
// read, and a line ends at a NUL byte.
bool read_params_cis(dos::FileSystem& fs, const std::string& dir,
                     ParamsLines* lines);

// The leading letters of the first name in a user name, at most 41; empty
// when the name has no first name.
std::string first_name_letters(const std::string& user_name);

// For merge mode: upper-cases the merge name, moves a directory part of it
// into mpath, and gives it the default name, the message file extension, or
// a "2" in place of its last character so that it never names EASYPLEX.MSG
// or EASYPLEX.SAV.
void prepare_merge_name(Settings& settings);

// Every step after the options, in order: directories and extension
// normalised, PARAMS.CIS read from tappath (a missing file is no error;
// the drive of the EasyPlex directory it names is inferred from tappath
// when no mapping gives it), mpath defaulted to the EasyPlex directory, the
// merge name prepared.
void prepare_settings(Settings& settings, dos::FileSystem& fs);

}  // namespace merger
