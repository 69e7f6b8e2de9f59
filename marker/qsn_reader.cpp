#include "marker/qsn_reader.h"

#include "marker/fatal.h"
#include "marker/msg_reader.h"
#include "marker/terminal/text_case.h"
#include "platform/dos/ascii.h"

namespace marker {

namespace {

using dos::is_digit;

size_t skip(const std::string& s, size_t at, bool (*in_run)(char)) {
  while (at < s.size() && in_run(s[at])) ++at;
  return at;
}

using dos::is_blank;

// The tail "<blanks>S <digits><blanks>/ <name>" starting at at (a blank):
// fills the section and the name of entry when it is there.
bool take_tail(const std::string& line, size_t at, QsnEntry& entry) {
  size_t s = skip(line, at, is_blank);
  if (s == at || line.compare(s, 2, "S ") != 0) return false;
  size_t digits = s + 2;
  size_t blanks = skip(line, digits, is_digit);
  if (blanks == digits) return false;
  size_t slash = skip(line, blanks, is_blank);
  if (slash == blanks || line.compare(slash, 2, "/ ") != 0) return false;
  entry.section = line.substr(digits, blanks - digits);
  entry.name = line.substr(slash + 2);
  return true;
}

// The side-store entry of a new thread: its section and subject, at most
// what a fetch gives back, so one overlong line cannot use up the store.
std::string subject_entry(const std::string& section,
                          const std::string& subject) {
  return (section + subject).substr(0, kSideStoreFetchLimit);
}

// The next two-line entry of the file, or nullopt at the end of the file.
// An entry line that is the last line of the file is no entry.
std::optional<std::pair<QsnEntry, uint16_t>> next_entry(TextFileReader& file) {
  std::string line;
  while (file.next_line(&line)) {
    std::optional<QsnEntry> entry = parse_qsn_entry(line);
    if (!entry) continue;
    if (!file.next_line(&line)) return std::nullopt;
    return std::make_pair(*entry, parse_reply_count(line));
  }
  return std::nullopt;
}

}  // namespace

std::optional<QsnEntry> parse_qsn_entry(const std::string& line) {
  size_t colon = skip(line, 0, is_digit);
  if (colon == 0 || colon >= line.size() || line[colon] != ':')
    return std::nullopt;
  size_t start = skip(line, colon + 1, is_blank);
  if (start == colon + 1) return std::nullopt;
  QsnEntry entry;
  // Only the first blank of a run can end the shortest subject, and every
  // blank of one run sees the same tail, so each run is tried once.
  for (size_t at = start + 1; at < line.size(); ++at) {
    if (line[at] != ' ' || line[at - 1] == ' ') continue;
    if (take_tail(line, at, entry)) {
      entry.number = line.substr(0, colon);
      entry.subject = line.substr(start, at - start);
      return entry;
    }
  }
  return std::nullopt;
}

uint16_t parse_reply_count(const std::string& line) {
  size_t digits = skip(line, 0, is_blank);
  size_t blanks = skip(line, digits, is_digit);
  size_t rep = skip(line, blanks, is_blank);
  if (digits == 0 || blanks == digits || rep == blanks ||
      line.compare(rep, 3, "rep") != 0)
    return 0;
  uint16_t count = 0;
  for (size_t i = digits; i < blanks; ++i)
    count = static_cast<uint16_t>(count * 10 + (line[i] - '0'));
  return count;
}

bool read_qsn(Gleaner& g, TextFileReader& file) {
  ForumData& forum = g.forum;
  side_store_by_code(g.store, -2);
  forum.thread_table.clear();
  forum.section_names.clear();
  while (auto next = next_entry(file)) {
    const QsnEntry& entry = next->first;
    std::string section = section_field(entry.section);
    forum.section_names[section] = entry.name;
    std::string key = section + to_lower(entry.subject);
    auto found = forum.thread_table.find(key);
    if (found == forum.thread_table.end()) {
      std::optional<SideHandle> handle =
          g.store.store(subject_entry(section, entry.subject));
      if (!handle)
        throw RuntimeError(
            kOutOfStringSpace, kStatementStoreSubject,
            "the subjects of " + forum.name + " do not fit the side store");
      ThreadRecord fresh;
      fresh.subject = *handle;
      found = forum.thread_table.emplace(key, std::move(fresh)).first;
    }
    ThreadRecord& thread = found->second;
    thread.count = static_cast<uint16_t>(thread.count + 1 + next->second);
    thread.numbers += entry.number + "/";
    if (forum.append_mode && thread.mark != 'y')
      thread.mark = forum.marked_numbers.count(entry.number) ? 'y' : 'n';
  }
  file.close();
  forum.marked_numbers.clear();
  forum.threads.clear();
  forum.threads.reserve(forum.thread_table.size());
  for (auto& [key, thread] : forum.thread_table)
    forum.threads.push_back(std::move(thread));
  forum.thread_table.clear();
  forum.thread_count = static_cast<int>(forum.threads.size());
  return forum.thread_count > 0;
}

}  // namespace marker
