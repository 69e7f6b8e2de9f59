// The file list on rows 5-20: one line per correspondent, the first 16 in
// the order they were met, then scrolling up one line for each later one.
#pragma once

#include <string>
#include <string_view>

#include "merger/run/run_state.h"

namespace merger {

constexpr int kFileListRows = 16;

// A correspondent's line: shown key, name, the file name's two parts and
// the count of messages written, cut to 79 columns so that it never wraps.
std::string file_list_line(std::string_view key, const Correspondent& record);

// Gives a correspondent that has no line yet (list_row -1) the bottom row:
// every shown line moves up one row, the top one leaves the list, and the
// list scrolls. A correspondent with a row keeps it.
void place_in_file_list(Run& run, Correspondent& record);

// Writes the correspondent's line at its row, in the files colour.
void show_file_list_line(Run& run, std::string_view key,
                         const Correspondent& record);

}  // namespace merger
