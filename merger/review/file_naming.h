// The file name proposed for a new correspondent, made from the name by one
// of the twelve naming forms of option N.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "merger/run/run_state.h"

namespace merger {

// At most n leading letters and digits of src (plain ASCII); the copy stops
// at the first other character.
std::string copy_alnum(std::string_view src, size_t n);

// The name that the naming bits make of a correspondent's name: an 8-character
// base for undotted forms (the extension is added when the name is
// accepted), a whole 8.3 name for dotted forms, upper case. A name without
// first and last name gives the first 8 characters of the PPN that are not
// commas, and *ppn_based is set. The name is made of letters, digits and
// (dotted forms) one "." only; a dotted name whose second part is empty
// loses its ".", which DOS would drop as well.
std::string make_file_name(uint16_t naming, std::string_view ppn,
                           std::string_view name, bool* ppn_based);

// Names a new correspondent's file: a message file of an earlier run that
// belongs to the PPN is taken at once (decision kSaveAll); otherwise the
// review dialogue shows the proposal for editing (always for a PPN-based
// name, or without autoname) or takes it as it is. *file_name receives the
// name to use. An empty *ppn may be filled when the user recognises the
// correspondent of an existing file. Returns the decision.
int propose_file_name(Run& run, std::string* ppn, const std::string& name,
                      std::string* file_name, Slot& slot);

}  // namespace merger
