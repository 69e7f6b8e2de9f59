#include "merger/reading/header.h"

#include <algorithm>

#include "merger/reading/text_match.h"
#include "merger/screen/fatal_error.h"
#include "platform/dos/ascii.h"

namespace merger {

namespace {

using dos::is_digit;

size_t skip_blanks(std::string_view text, size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// A name ends at the first digit or where its line does. LF and NUL end it
// too, so that a line without CR never drags the next line into the name.
bool ends_name(char c) {
  return is_digit(c) || c == '\r' || c == '\n' || c == '\0';
}

// The name less trailing blanks and "[", cut to the text before them.
std::string_view strip_name_tail(std::string_view name) {
  size_t n = name.size();
  while (n > 0 && (name[n - 1] == ' ' || name[n - 1] == '[')) --n;
  return name.substr(0, n);
}

// Offset of the start of the line after the one at pos: past the next CR
// and the LF after it. kNoLine when there is no CR.
size_t next_line(std::string_view text, size_t pos) {
  size_t cr = text.find('\r', pos);
  if (cr == std::string_view::npos) return kNoLine;
  pos = cr + 1;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  return pos;
}

}  // namespace

size_t line_at(std::string_view text, int n) {
  size_t pos = 0;
  for (int i = 1; i < n && pos != kNoLine; ++i) pos = next_line(text, pos);
  return pos;
}

namespace {

// read_header's work; nullptr when the header was read, so that the run's
// every message does not build an empty error text.
const char* header_error(std::string_view text, std::string* ppn,
                         std::string* name) {
  ppn->clear();
  name->clear();
  const size_t from_line = line_at(text, 4);
  if (from_line == kNoLine) return "error in message header";
  if (!starts_with_nocase(text.substr(from_line), "Fm:")) {
    return "Fm: expected";
  }
  size_t pos = skip_blanks(text, from_line + 3);
  if (starts_with_nocase(text.substr(pos), "EASYPLEX")) {
    // Line 5 follows line 4: the walk goes on from there.
    pos = next_line(text, from_line);
    if (pos == kNoLine) return "error in message header";
    if (!starts_with_nocase(text.substr(pos), "To:")) return "To: expected";
    pos = skip_blanks(text, pos + 3);
  }
  size_t end = pos;
  while (end < text.size() && !ends_name(text[end])) ++end;
  std::string_view shown = strip_name_tail(text.substr(pos, end - pos));
  if (shown.size() > kNameMax) {
    shown = strip_name_tail(shown.substr(0, kNameMax));
  }
  // Both texts were cleared above: adding to them is assigning them, with
  // none of an assignment's checks for a source inside the target.
  name->append(shown);
  size_t ppn_end = end;
  while (ppn_end < text.size() &&
         (is_digit(text[ppn_end]) || text[ppn_end] == ',')) {
    ++ppn_end;
  }
  ppn->append(text.substr(end, std::min(ppn_end - end, kPpnMax)));
  return nullptr;
}

}  // namespace

std::string read_header(std::string_view text, std::string* ppn,
                        std::string* name) {
  const char* error = header_error(text, ppn, name);
  return error ? error : "";
}

bool parse_header(Run& run, std::string_view text, std::string* ppn,
                  std::string* name) {
  if (const char* error = header_error(text, ppn, name)) {
    fatal_error(run, "%s", error);
  }
  return !ppn->empty();
}

std::string shown_ppn(std::string_view key) {
  return key.size() < 2 ? std::string("*unknown*") : std::string(key);
}

const char* direction(const Slot& slot) {
  return slot.from_sav ? "to" : "from";
}

}  // namespace merger
