/*
 * Turns the marks of the current forum into its mark file and its history. write_forum_files
 * fetches the subjects from the side store, builds a sorted table of the threads marked R, writes
 * the mark file from it or hands over to nothing_marked, and writes the history last. Because of
 * that order, a program end at the kill question or at a failed mark file leaves the old history
 * in place.
 */
#include "marker/forum_files_writer.h"

#include "marker/history_file.h"
#include "marker/mark_file.h"
#include "marker/premark.h"
#include "marker/safe_write.h"
#include "marker/screen/screen_ops.h"
#include "marker/state/dos_routines.h"

namespace marker {

namespace {

// Numbers are compared as text, so "1200" would sort before "900"; padded, "000900" comes before
// "001200".
constexpr size_t kPaddedNumber = 6;

std::string padded(const std::string& number) {
  return number.size() < kPaddedNumber
             ? std::string(kPaddedNumber - number.size(), '0') + number
             : number;
}

// A number of zeros only gives "0" and not an empty string.
std::string unpadded(const std::string& number) {
  size_t first = number.find_first_not_of('0');
  return first == std::string::npos ? "0" : number.substr(first);
}

// Without a thread marked "R": the old mark file goes, and the .QSN file
// too when the forum was killed or the user asks for it.
void nothing_marked(Gleaner& g, bool killed) {
  delete_file(g.host.files, g.forum.mark_path);
  if (killed) {
    delete_file(g.host.files, g.forum.qsn_path);
    return;
  }
  new_screen(g);
  show_catalogue_lines(g, kLineNothingMarked);
  show_line(g, catalogue_line(g, kLinePressKill) + g.forum.qsn_path + ".  ");
  KeyCode key = get_key(g);
  // quick_end leaves by platform::ProgramExit, so the history is not written either.
  if (key == kAltC) quick_end(g);
  if (is_letter_key(key, "k")) delete_file(g.host.files, g.forum.qsn_path);
}

void write_lines(Gleaner& g, const std::string& path,
                 const std::vector<std::string>& lines) {
  SafeTextWriter writer(g.host.files, path);
  for (const std::string& line : lines) writer.line(line);
  if (!writer.commit()) report_failed_write(g, path);
}

}  // namespace

std::set<std::string> marked_thread_table(
    const std::vector<ThreadRecord>& threads,
    const std::vector<std::string>& entries) {
  std::set<std::string> table;
  for (size_t k = 0; k < threads.size(); ++k) {
    if (threads[k].mark != 'R') continue;
    // Both "0099" and "99" become "000099" here, so the set keeps one of them.
    std::set<std::string> numbers;
    const std::string& list = threads[k].numbers;
    for (size_t at = 0; at < list.size();) {
      // A last number without a closing slash runs to the end of the list; empty pieces are
      // skipped.
      size_t slash = list.find('/', at);
      if (slash == std::string::npos) slash = list.size();
      if (slash > at) numbers.insert(padded(list.substr(at, slash - at)));
      at = slash + 1;
    }
    std::string row = entries[k].substr(0, 2);
    for (const std::string& number : numbers) row += number + "/";
    table.insert(row);
  }
  return table;
}

std::vector<std::string> mark_file_lines(const std::set<std::string>& table,
                                         bool new_format) {
  std::vector<std::string> lines;
  for (const std::string& row : table) {
    // Skips the two section characters.
    for (size_t at = 2; at < row.size();) {
      size_t slash = row.find('/', at);
      lines.push_back(
          mark_line(unpadded(row.substr(at, slash - at)), new_format));
      at = slash + 1;
    }
  }
  return lines;
}

void write_forum_files(Gleaner& g, bool killed) {
  ForumData& forum = g.forum;
  std::vector<std::string> entries;
  entries.reserve(forum.threads.size());
  std::set<std::string> new_keys;
  for (const ThreadRecord& thread : forum.threads) {
    entries.push_back(g.store.fetch(thread.subject));
    // A thread tagged "x" counts as read but never goes to the mark file.
    const char mark = thread.mark == 'x' ? 'R' : thread.mark;
    new_keys.insert(mark + thread_key(entries.back()));
  }
  std::set<std::string> table = marked_thread_table(forum.threads, entries);

  // Counts table rows and not threads when something is marked: 4 rows start at 5, while 10
  // threads with no mark start at 11.
  int first_count;
  if (table.empty()) {
    nothing_marked(g, killed);
    first_count = static_cast<int>(forum.threads.size()) + 1;
  } else {
    write_lines(g, forum.mark_path,
                mark_file_lines(table, g.settings.new_format));
    first_count = static_cast<int>(table.size()) + 1;
  }
  // Must come before the history is written, since it adds the old keys to new_keys.
  carry_over_history(&new_keys, first_count, forum.read_keys,
                     forum.bypassed_keys);
  write_lines(g, forum.history_path,
              history_file_lines(forum.premarked_sections, new_keys));
}

}  // namespace marker
