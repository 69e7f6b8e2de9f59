// Reads an EasyPlex file (or a message file of an earlier run) one message
// at a time, strictly forward, a line at a time.
#pragma once

#include <string>

#include "merger/console/stream.h"

namespace merger {

// Longest line piece read at once; a longer line comes in several pieces.
constexpr size_t kLineMax = 99;

// Reads the next message of stream into *text: its "#:" line and every line
// up to the next "#:" line, which is left in *lookahead (it is taken from
// there first by the next call). Lines are kept as they are, CR LF
// included, except:
// - from a line beginning with byte 0xFF or with "  Action!" (any case) to
//   the end of the message, lines are read and dropped;
// - lines before the first "#:" line (blank or not) are dropped, and
//   reading goes on, so that no message after such a line is lost;
// - a message that would grow beyond kTextBufferSize - 1 bytes ends with
//   the last whole line that fits; the rest of it is read and dropped;
// - at the end of the file, end-of-file marks (0x1A) that end the last line
//   are dropped, and a last line without LF gets its CR LF, so that a
//   message written after this one still starts on a line of its own.
// Only the first piece of a line longer than kLineMax is looked at for
// "#:", "  Action!" and 0xFF. False, with an empty text, when the file holds
// no further message.
bool read_message(Stream& stream, std::string* text, std::string* lookahead);

}  // namespace merger
