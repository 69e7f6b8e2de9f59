// Reads an EasyPlex file (or a message file of an earlier run) one message
// at a time, strictly forward, a line at a time.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "merger/console/stream.h"
#include "merger/run/run_state.h"

namespace merger {

// Longest line piece read at once; a longer line comes in several pieces.
constexpr size_t kLineMax = 99;

// Reads the next message of stream into slot.text: its "#:" line and every
// line up to the next "#:" line, whose first piece is left in
// slot.lookahead (it is taken from there first by the next call). Lines are
// kept as they are, CR LF included, and a message of any length is kept
// whole, except:
// - from a line beginning with byte 0xFF or with "  Action!" (any case) to
//   the end of the message, lines are read and dropped;
// - lines before the first "#:" line (blank or not) are dropped, and
//   reading goes on, so that no message after such a line is lost;
// - at the end of the file, end-of-file marks (0x1A) that end the last line
//   are dropped, and a last line without LF gets its CR LF
//   (slot.added_line_end), so that a message written after this one still
//   starts on a line of its own.
// Only the first piece of a line longer than kLineMax is looked at for
// "#:", "  Action!" and 0xFF. Every byte taken from the stream is counted
// in slot.read_offset and slot.read_hash, and slot.end_offset and
// slot.end_hash say where the message ends in the file. False, with an
// empty text, when the file holds no further message.
bool read_message(Stream& stream, Slot& slot);

// The pending message as its file held it, for the header and date checks:
// the text without the line end that the reader added to a last line cut
// off by the end of the file.
inline std::string_view text_as_read(const Slot& slot) {
  std::string_view text = slot.text;
  text.remove_suffix(std::min(slot.added_line_end, text.size()));
  return text;
}

}  // namespace merger
