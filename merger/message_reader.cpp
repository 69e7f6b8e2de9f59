#include "merger/message_reader.h"

#include <algorithm>
#include <cstring>

#include "merger/console/file_routines.h"
#include "merger/text_match.h"

namespace merger {

namespace {

bool ends_line(const std::string& piece) {
  return !piece.empty() && piece.back() == '\n';
}

bool is_message_start(const std::string& piece) {
  return piece.size() >= 2 && piece[0] == '#' && piece[1] == ':';
}

// A line from which the rest of the message is not kept.
bool starts_dropped_tail(const std::string& piece) {
  if (!piece.empty() && static_cast<unsigned char>(piece[0]) == 0xFF)
    return true;
  return starts_with_nocase(piece, "  Action!");
}

// The text of a message whose file ended: a last line cut off by the end of
// the file loses its end-of-file marks and gets its line end. Returns the
// number of line end bytes added.
size_t finish_last_line(std::string* text, size_t line_start) {
  while (text->size() > line_start && text->back() == kEofMark)
    text->pop_back();
  if (text->size() == line_start || text->back() == '\n') return 0;
  const char* end = text->back() == '\r' ? "\n" : "\r\n";
  text->append(end);
  return std::strlen(end);
}

}  // namespace

bool read_message(Stream& stream, Slot& slot) {
  std::string& text = slot.text;
  text.clear();
  slot.added_line_end = 0;
  int line_count = 0;
  bool keep = true;
  bool at_line_start = true;
  size_t line_start = 0;  // where the line being kept begins in text
  std::string piece;
  for (;;) {
    // The stream's offset and hash before this piece: the message's end
    // when the piece starts the next message.
    uint64_t offset_before = slot.read_offset;
    uint64_t hash_before = slot.read_hash.value();
    if (!slot.lookahead.empty()) {
      piece.swap(slot.lookahead);
      slot.lookahead.clear();
    } else if (stream.read_line(&piece, kLineMax + 1)) {
      slot.read_offset += piece.size();
      slot.read_hash.add(piece.data(), piece.size());
    } else {
      if (line_count > 0 && keep)
        slot.added_line_end = finish_last_line(&text, line_start);
      slot.end_offset = slot.read_offset;
      slot.end_hash = slot.read_hash.value();
      break;
    }
    bool starts_line = at_line_start;
    at_line_start = ends_line(piece);

    if (starts_line) {
      if (is_message_start(piece)) {
        if (line_count > 0) {
          // Only a piece read from the stream gets here: the lookahead is
          // taken while the line count is still 0.
          slot.lookahead.swap(piece);
          slot.end_offset = offset_before;
          slot.end_hash = hash_before;
          break;
        }
      } else if (line_count == 0) {
        continue;  // nothing stands before a message's first line
      }
      if (starts_dropped_tail(piece)) keep = false;
      line_start = text.size();
      ++line_count;
    } else if (line_count == 0) {
      continue;  // the rest of a dropped line
    }

    if (keep) text.append(piece);
  }
  return line_count > 0;
}

std::string_view text_as_read(const Slot& slot) {
  std::string_view text = slot.text;
  text.remove_suffix(std::min(slot.added_line_end, text.size()));
  return text;
}

}  // namespace merger
