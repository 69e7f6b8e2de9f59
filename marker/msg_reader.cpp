/*
 * Turns the forum's message file into a map from thread key to message number in one pass over its
 * lines. read_msg_file recognises a header with parse_msg_header, skips one line, takes the
 * subject through parse_subject_line, and joins section_field's result to the lower-cased subject
 * to form the key. The map in g.forum is emptied before the file is opened and again at a reset
 * line.
 */
#include "marker/msg_reader.h"

#include "marker/screen/screen_ops.h"
#include "marker/text_file.h"
#include "marker/unreadable_file.h"
#include "platform/dos/ascii.h"

namespace marker {

namespace {

using dos::is_digit;

// The run of digits of s from *at on (at least one), moving *at past it.
std::optional<std::string> digits_at(const std::string& s, size_t* at) {
  size_t start = *at;
  while (*at < s.size() && is_digit(s[*at])) ++*at;
  if (*at == start) return std::nullopt;
  return s.substr(start, *at - start);
}

// at may equal s.size(), which gives no match for a non-empty prefix; beyond the end, compare
// would throw std::out_of_range.
bool starts_with(const std::string& s, size_t at, const char* prefix) {
  return s.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

constexpr char kResetLine[] = "#: 0 ";
constexpr char kSubjectLead[] = "Sb: ";

}  // namespace

std::string section_field(const std::string& digits) {
  return digits.size() < 2 ? std::string(2 - digits.size(), ' ') + digits
                           : digits;
}

std::optional<MsgHeader> parse_msg_header(const std::string& line,
                                          const std::string& leader) {
  if (line.compare(0, leader.size(), leader) != 0) return std::nullopt;
  size_t at = leader.size();
  std::optional<std::string> number = digits_at(line, &at);
  if (!number) return std::nullopt;
  if (starts_with(line, at, " (P)")) at += 4;
  if (!starts_with(line, at, " S")) return std::nullopt;
  at += 2;
  std::optional<std::string> section = digits_at(line, &at);
  if (!section || at >= line.size() || line[at] != '/') return std::nullopt;
  return MsgHeader{*number, *section};
}

std::optional<std::string> parse_subject_line(const std::string& line) {
  if (!starts_with(line, 0, kSubjectLead)) return std::nullopt;
  size_t at = std::char_traits<char>::length(kSubjectLead);
  size_t ref = at;
  if (ref < line.size() && line[ref] == '#') {
    ++ref;
    // at moves on only once the "-" is found, so "#5 tips" keeps its "#5" although digits_at has
    // already moved ref.
    if (digits_at(line, &ref) && ref < line.size() && line[ref] == '-') {
      ++ref;
      if (ref < line.size() && line[ref] == '#') ++ref;
      at = ref;
    }
  }
  return line.substr(at);
}

bool read_msg_file(Gleaner& g) {
  ForumData& forum = g.forum;
  forum.keys_to_user.clear();
  TextFileReader reader(g.host.files, forum.msg_path);
  if (reader.ok()) say_processing(g, forum.msg_path);
  std::string line;
  while (reader.next_line(&line)) {
    // Tested before the header, because with the leader "#: " a line such as "#: 0 S1/a" would
    // also parse as one.
    if (starts_with(line, 0, kResetLine)) {
      forum.keys_to_user.clear();
      continue;
    }
    std::optional<MsgHeader> header =
        parse_msg_header(line, g.settings.msg_leader);
    if (!header) continue;
    // The line after the header holds the date; the subject comes next.
    if (!reader.next_line(&line) || !reader.next_line(&line)) break;
    std::optional<std::string> subject = parse_subject_line(line);
    // The line read is used up even when it is no subject, so a header standing in its place is
    // not tried as one.
    if (!subject) continue;
    forum.keys_to_user[section_field(header->section) + to_lower(*subject)] =
        header->number;
  }
  reader.close();
  // After a failed read the entries gathered so far stay in the map; the false result marks them
  // as incomplete.
  if (!reader.unreadable()) return true;
  report_unreadable(g, forum.msg_path);
  return false;
}

}  // namespace marker
