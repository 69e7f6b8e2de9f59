// Reading a forum's thread list, FORUM.QSN: two lines per thread entry,
// entries of the same thread (same section and subject, letter case aside)
// merged into one thread record, the records sorted into threads.
#pragma once

#include <optional>
#include <string>

#include "marker/state/gleaner_state.h"
#include "marker/text_file.h"

namespace marker {

// The fields of an entry line
//   "1234: Modem help  S 3 / Hardware"
// The subject is the shortest text after the blanks that follow the colon
// which ends before a blank and is followed by the tail
// "<blanks>S <digits><blanks>/ <section name>".
struct QsnEntry {
  std::string number;   // the message number, digits as read
  std::string subject;  // as read, letter case unchanged
  std::string section;  // the section digits as read
  std::string name;     // the section name: the rest of the line, maybe empty
};

// The entry of a line, or nullopt when the line is not an entry line.
std::optional<QsnEntry> parse_qsn_entry(const std::string& line);

// The reply count of an entry's second line ("   2 replies"): the digits
// after leading blanks when blanks and "rep" follow them; 0 otherwise.
// Taken modulo 65536, as the 16-bit message count that it is added to.
uint16_t parse_reply_count(const std::string& line);

// Reads the opened .QSN file into g.forum: releases the previous forum's
// subjects in the side store, fills section_names and threads (sorted by thread
// key) and thread_count, and discards thread_table and marked_numbers. In
// append mode each thread's mark is "y" when one of its message numbers is in
// marked_numbers, else "n". Returns false when the file holds no thread. A
// subject that does not fit the side store throws RuntimeError
// (kOutOfStringSpace).
bool read_qsn(Gleaner& g, TextFileReader& file);

}  // namespace marker
