// The header lines of an EasyPlex message: where its lines start, and the
// correspondent's name and PPN taken from its "Fm:" (or "To:") line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "merger/run/run_state.h"

namespace merger {

// Longest name and PPN kept; longer ones are cut to these lengths.
constexpr size_t kNameMax = 40;
constexpr size_t kPpnMax = 20;

// No such line in the text.
constexpr size_t kNoLine = std::string_view::npos;

// Offset of the start of line n (1-based) of a message text: n - 1 times
// past the next CR and the LF after it. kNoLine when a CR is missing.
size_t line_at(std::string_view text, int n);

// Reads the correspondent of a message: the name and PPN after "Fm:" on
// line 4, or after "To:" on line 5 when the sender is EASYPLEX itself.
// The name runs up to the first digit or the line's end, less trailing
// blanks and "["; the PPN is the run of digits and commas right after it.
// Both are cut to kNameMax and kPpnMax. Returns the error the user is to
// see for a malformed header ("error in message header", "Fm: expected",
// "To: expected"), or the empty text when the header was read.
std::string read_header(std::string_view text, std::string* ppn,
                        std::string* name);

// read_header that ends the run through fatal_error on a malformed
// header. True when the message has a PPN.
bool parse_header(Run& run, std::string_view text, std::string* ppn,
                  std::string* name);

// A correspondent key as shown to the user: keys shorter than two
// characters (no PPN, or the one-character key of a message without one)
// show as "*unknown*".
std::string shown_ppn(std::string_view key);

// "to" for a message taken from EASYPLEX.SAV, "from" otherwise.
const char* direction(const Slot& slot);

}  // namespace merger
