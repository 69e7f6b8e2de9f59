#include "merger/message_reader.h"

#include "merger/console/file_routines.h"
#include "merger/run_state.h"
#include "merger/text_match.h"

namespace merger {

namespace {

constexpr size_t kTextMax = kTextBufferSize - 1;

bool ends_line(const std::string& piece) {
  return !piece.empty() && piece.back() == '\n';
}

bool is_message_start(const std::string& piece) {
  return piece.compare(0, 2, "#:") == 0;
}

// A line from which the rest of the message is not kept.
bool starts_dropped_tail(const std::string& piece) {
  if (!piece.empty() && static_cast<unsigned char>(piece[0]) == 0xFF)
    return true;
  return starts_with_nocase(piece, "  Action!");
}

// The text of a message whose file ended: a last line cut off by the end of
// the file loses its end-of-file marks and gets its line end.
void finish_last_line(std::string* text, size_t line_start) {
  while (text->size() > line_start && text->back() == kEofMark)
    text->pop_back();
  if (text->size() == line_start || text->back() == '\n') return;
  const char* end = text->back() == '\r' ? "\n" : "\r\n";
  if (text->size() + 2 > kTextMax) {
    text->resize(line_start);
  } else {
    text->append(end);
  }
}

}  // namespace

bool read_message(Stream& stream, std::string* text, std::string* lookahead) {
  text->clear();
  int line_count = 0;
  bool keep = true;
  bool at_line_start = true;
  size_t line_start = 0;  // where the line being kept begins in *text
  std::string piece;
  for (;;) {
    if (!lookahead->empty()) {
      piece.swap(*lookahead);
      lookahead->clear();
    } else if (!stream.read_line(&piece, kLineMax + 1)) {
      if (line_count > 0 && keep) finish_last_line(text, line_start);
      break;
    }
    bool starts_line = at_line_start;
    at_line_start = ends_line(piece);

    if (starts_line) {
      if (is_message_start(piece)) {
        if (line_count > 0) {
          lookahead->swap(piece);
          break;
        }
      } else if (line_count == 0) {
        continue;  // nothing stands before a message's first line
      }
      if (starts_dropped_tail(piece)) keep = false;
      line_start = text->size();
      ++line_count;
    } else if (line_count == 0) {
      continue;  // the rest of a dropped line
    }

    if (!keep) continue;
    if (text->size() + piece.size() > kTextMax) {
      text->resize(line_start);  // the message ends with its last whole line
      keep = false;
      continue;
    }
    text->append(piece);
  }
  return line_count > 0;
}

}  // namespace merger
