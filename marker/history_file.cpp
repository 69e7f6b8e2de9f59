/*
 * Reads a forum's history into three sets and builds the lines of a new one. read_history passes
 * each line through parse_history_line, which sorts it by its first character, and files the
 * resulting text in the matching set of g.forum. For the new history, carry_over_history adds old
 * keys to a set of new ones, and history_file_lines turns sections and keys into lines.
 */
#include "marker/history_file.h"

#include "marker/msg_reader.h"
#include "marker/screen/screen_ops.h"
#include "marker/text_file.h"
#include "marker/unreadable_file.h"
#include "platform/dos/ascii.h"

namespace marker {

namespace {

// The section of the rest of an "S" line: optional blanks, digits, optional
// blanks and nothing else.
std::optional<std::string> section_of(const std::string& rest) {
  size_t at = rest.find_first_not_of(' ');
  if (at == std::string::npos) return std::nullopt;
  size_t end = at;
  while (end < rest.size() && dos::is_digit(rest[end])) ++end;
  if (end == at) return std::nullopt;
  // Anything but blanks after the digits rejects the line: for " 7a" at is 1 and end is 2, where
  // the a is found.
  if (rest.find_first_not_of(' ', end) != std::string::npos)
    return std::nullopt;
  return section_field(rest.substr(at, end - at));
}

}  // namespace

HistoryLine parse_history_line(const std::string& line) {
  if (line.empty()) return {HistoryLine::kBad, line};
  const char first = line[0];
  const std::string rest = line.substr(1);
  if (first == 'S' || first == 's') {
    std::optional<std::string> section = section_of(rest);
    if (section) return {HistoryLine::kSection, *section};
    return {HistoryLine::kBad, line};
  }
  const std::string key = to_lower(rest);
  if (first == 'R' || first == 'r') return {HistoryLine::kRead, key};
  if (first == ' ') return {HistoryLine::kBypassed, key};
  // The text after the first character is already in lower case here, so "Xyz ABC" is shown as
  // "Xyz abc".
  return {HistoryLine::kBad, first + key};
}

bool read_history(Gleaner& g) {
  ForumData& forum = g.forum;
  forum.premarked_sections.clear();
  forum.read_keys.clear();
  forum.bypassed_keys.clear();
  TextFileReader reader(g.host.files, forum.history_path);
  if (reader.ok()) say_processing(g, forum.history_path);
  std::string line;
  // The count is tested before next_line, so a line past the limit is not read and cannot raise a
  // format error.
  for (int n = 0;
       n < kMaxGroupThreads && reader.next_line(&line) && !line.empty(); ++n) {
    HistoryLine entry = parse_history_line(line);
    switch (entry.kind) {
      case HistoryLine::kSection:
        forum.premarked_sections.insert(entry.text);
        break;
      case HistoryLine::kRead:
        forum.read_keys.insert(entry.text);
        break;
      case HistoryLine::kBypassed:
        forum.bypassed_keys.insert(entry.text);
        break;
      case HistoryLine::kBad:
        reader.close();
        show_line(
            g, catalogue_line(g, kLineFormatError) + forum.history_path + ":");
        show_line(g, entry.text.substr(0, kScreenCols));
        normal_end(g, 1);
    }
  }
  // A read failure ends the loop just as the end of the file does, and this test tells them apart.
  // Keys read before the failure stay in the sets.
  if (!reader.unreadable()) return true;
  report_unreadable(g, forum.history_path);
  return false;
}

void carry_over_history(std::set<std::string>* new_keys, int first_count,
                        const std::set<std::string>& yes_keys,
                        const std::set<std::string>& no_keys) {
  int counter = first_count;
  // Both calls share counter by reference, so the bypassed keys get only what the read keys left
  // over.
  auto carry = [&](const std::set<std::string>& old_keys, char mark,
                   char other) {
    for (const std::string& key : old_keys) {
      if (counter >= kMaxHistoryKeys) return;
      ++counter;
      if (!new_keys->count(other + key)) new_keys->insert(mark + key);
    }
  };
  carry(yes_keys, 'R', ' ');
  carry(no_keys, ' ', 'R');
}

std::vector<std::string> history_file_lines(
    const std::set<std::string>& premark_sections,
    const std::set<std::string>& new_keys) {
  std::vector<std::string> lines;
  lines.reserve(premark_sections.size() + new_keys.size());
  for (const std::string& section : premark_sections)
    lines.push_back("S " + section);
  // A set iterates in ascending order and a blank sorts before R, so bypassed threads come before
  // read ones.
  lines.insert(lines.end(), new_keys.begin(), new_keys.end());
  return lines;
}

}  // namespace marker
