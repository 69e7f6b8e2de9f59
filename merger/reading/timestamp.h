// The date and time of an EasyPlex message packed into one number, so that
// messages of the two files sort by a single unsigned comparison.
#pragma once

#include <cstdint>
#include <string_view>

#include "merger/run/run_state.h"

namespace merger {

// Reads line 2 of a message, "dd-Mon-yy hh:mm" (leading blanks allowed,
// anything after the minute ignored), into
//   year << 20 | month << 16 | day << 11 | hour << 6 | minute
// with years 00-79 counted after 80-99 and each field masked to its width
// (year 7 bits, day and hour 5, minute 6). The month's letters are compared
// with case ("Jan", not "JAN"). False when there is no line 2, when it does
// not give all five fields or when the letters name no month.
bool decode_timestamp(std::string_view text, uint32_t* stamp);

// decode_timestamp that ends the run through fatal_error with
// "timestamp error" on a bad date line.
uint32_t parse_timestamp(Run& run, std::string_view text);

}  // namespace merger
