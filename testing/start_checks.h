// What the start tests of both programs check the same way: the answers to
// --version and --help, and a data directory copied from the PC whose
// PARAMS.CIS still names drive C:.
#pragma once

#include <string>
#include <vector>

#include "platform/program_info.h"
#include "testing/scenario.h"

namespace test_support {

// --version answers with version_line first; --help with usage_line first
// and names the manual page "man program"; neither writes an error.
void expect_info_answers(const platform::ProgramInfo& info,
                         const std::string& program,
                         const std::string& version_line,
                         const std::string& usage_line);

// Makes folder in the scenario's directory and writes there a PARAMS.CIS of
// lines whose line 14 names C:\TAPCIS\.
void write_copied_params(Scenario& s, const std::string& folder,
                         std::vector<std::string> lines);

// After a run on the data directory of write_copied_params: every path was
// mapped, and the host guessed C:\TAPCIS\ to be folder exactly when the
// folder's name is not TAPCIS (any case), since under that name its parent
// stands for the drive's root.
void expect_copied_directory_found(Scenario& s, const std::string& folder);

}  // namespace test_support
