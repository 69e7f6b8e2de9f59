// Turning the settings as the options left them into the ones the run uses:
// normalised directories and extension, the two lines of PARAMS.CIS that
// pigeon reads, and the merge file's name and directory.
#pragma once

#include <string>

#include "merger/run/run_state.h"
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
// read, and a line ends at a NUL byte. *failure (when given) receives the
// message for a file that is there but could not be opened or read, and is
// emptied otherwise: a missing file is no failure. *no_dir (when given)
// tells whether dir itself is not there (DOS error 3 on the open).
bool read_params_cis(dos::FileSystem& fs, const std::string& dir,
                     ParamsLines* lines, std::string* failure = nullptr,
                     bool* no_dir = nullptr);

// The leading letters of the first name in a user name, at most 41; empty
// when the name has no first name.
std::string first_name_letters(const std::string& user_name);

// For merge mode: upper-cases the merge name, moves a directory part of it
// into message_dir, and gives it the default name, the message file extension,
// or a "2" in place of its last character so that it never names EASYPLEX.MSG
// or EASYPLEX.SAV.
void prepare_merge_name(Settings& settings);

// Every step after the options, in order: directories and extension
// normalised, PARAMS.CIS read from tappath (a missing file is no error;
// the drive of the EasyPlex directory it names is inferred from tappath
// when no mapping gives it), message_dir defaulted to the EasyPlex directory,
// the merge name prepared. Returns the message for a PARAMS.CIS that is there
// but unreadable (the settings are then not prepared), or an empty text:
// taken for absent, it would send the run to the EasyPlex files of another
// directory. *notice (when given) receives the line for standard error
// when tappath names a directory that does not exist, so that the user
// learns why the current directory was used; it is emptied otherwise.
std::string prepare_settings(Settings& settings, dos::FileSystem& fs,
                             std::string* notice = nullptr);

}  // namespace merger
