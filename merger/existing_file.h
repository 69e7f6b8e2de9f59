// Finding again the message file that an earlier run made for a
// correspondent: a file is the correspondent's when its first message is.
#pragma once

#include <string>

#include "merger/run_state.h"

namespace merger {

// Looks in mpath, in directory order, at the files whose names begin with
// the first 4 characters of the proposed *file_name and have the message
// file extension (any extension for dotted forms), and takes the first one
// that file_belongs to the correspondent: *file_name then holds its name.
// An empty proposal (a name without letters or digits) looks at every
// message file. An empty *ppn may be filled (see file_belongs).
bool find_existing_file(Run& run, std::string* ppn, const std::string& name,
                        std::string* file_name, Slot& slot);

// True when the first message of file_name in mpath is this
// correspondent's: the same PPN (compared with case), or, for a message
// without PPN (*ppn empty), a matching name that the user confirms, which
// also puts the file's PPN into *ppn. Reads the file through the check
// slot, with the reserve file PIGEON.TMP closed meanwhile to free its
// handle. Ends the run on a file that cannot be opened ("error %d checking
// %s"), on a bad header of its first message, and when PIGEON.TMP cannot
// be made again ("error %d reopening temp file").
bool file_belongs(Run& run, std::string* ppn, const std::string& name,
                  const std::string& file_name, Slot& slot);

}  // namespace merger
