/*
 * Asks what to do with a mark file that already exists, and parses and builds the two forms of its
 * lines. check_mark_file opens the file first and puts the question only if that succeeds,
 * repeating it until a known key comes. On append the same reader goes to read_old_marks, which
 * runs each line through parse_mark_line and collects the numbers in g.forum.marked_numbers.
 * settings.new_format picks the form in which the lines are read.
 */
#include "marker/mark_file.h"

#include "marker/screen/screen_ops.h"
#include "marker/text_file.h"
#include "marker/unreadable_file.h"
#include "platform/dos/ascii.h"

namespace marker {

namespace {

using dos::is_digit;

// Moves *at past a run of c; true when the run held at least one.
bool skip_run(const std::string& s, size_t* at, bool (*in_run)(char)) {
  size_t start = *at;
  while (*at < s.size() && in_run(s[*at])) ++*at;
  return *at > start;
}

using dos::is_blank;

constexpr char kOldLead[] = "RT";
constexpr char kOldTail[] = "ONLY";
constexpr char kNewLead[] = "REA THR NUM:";

// A mark file line shown on the running-text screen, cut to the screen's
// width.
std::string shown(const std::string& line) {
  return line.substr(0, kScreenCols);
}

void read_old_marks(Gleaner& g, TextFileReader& reader) {
  say_processing(g, g.forum.mark_path);
  g.forum.marked_numbers.clear();
  std::string line;
  while (reader.next_line(&line)) {
    std::optional<std::string> number =
        parse_mark_line(line, g.settings.new_format);
    if (number) {
      g.forum.marked_numbers.insert(*number);
    } else {
      show_catalogue_lines(g, kLineUnknownMarkLine);
      show_line(g, shown(line));
    }
  }
}

}  // namespace

std::optional<std::string> parse_mark_line(const std::string& line,
                                           bool new_format) {
  size_t at = 0;
  if (new_format) {
    // sizeof counts the closing NUL of the literal, hence the - 1. A line shorter than the lead
    // compares unequal, so an empty line is rejected here.
    if (line.compare(0, sizeof kNewLead - 1, kNewLead) != 0)
      return std::nullopt;
    at = sizeof kNewLead - 1;
    size_t start = at;
    // No blank is skipped before the digits, so "REA THR NUM: 1234" is unknown.
    if (!skip_run(line, &at, is_digit)) return std::nullopt;
    return line.substr(start, at - start);
  }
  if (line.compare(0, sizeof kOldLead - 1, kOldLead) != 0) return std::nullopt;
  at = sizeof kOldLead - 1;
  if (!skip_run(line, &at, is_blank)) return std::nullopt;
  size_t start = at;
  if (!skip_run(line, &at, is_digit)) return std::nullopt;
  std::string number = line.substr(start, at - start);
  if (!skip_run(line, &at, is_blank)) return std::nullopt;
  // Only four characters are compared, so "ONLYX" passes too. skip_run stops at the line's end, so
  // at is within the range that compare accepts without throwing.
  if (line.compare(at, sizeof kOldTail - 1, kOldTail) != 0) return std::nullopt;
  return number;
}

std::string mark_line(const std::string& number, bool new_format) {
  return new_format ? kNewLead + number : "RT " + number + " ONLY";
}

MarkFileChoice check_mark_file(Gleaner& g) {
  // Cleared first, so that each way out but a completed append leaves it off.
  g.forum.append_mode = false;
  TextFileReader reader(g.host.files, g.forum.mark_path);
  if (!reader.ok()) {
    if (!reader.unreadable()) return MarkFileChoice::kGoOn;
    report_unreadable(g, g.forum.mark_path);
    return MarkFileChoice::kUnreadable;
  }
  for (;;) {
    g.term.beep();
    new_screen(g);
    show_line(g, "");
    show_line(g, g.forum.mark_path + catalogue_line(g, kLineAlreadyExists));
    show_line(g, "");
    show_catalogue_lines(g, kLinePressAppend, kLinePressOverwrite);
    KeyCode key = ask_next_or_previous(g);
    if (is_finish_key(key)) return MarkFileChoice::kFinish;
    if (key == kAltC) quick_end(g);
    if (is_next_forum_key(key)) return MarkFileChoice::kNextForum;
    if (is_left_key(key)) return MarkFileChoice::kPreviousForum;
    if (is_letter_key(key, "o") || key == '0') return MarkFileChoice::kGoOn;
    if (is_letter_key(key, "a")) {
      read_old_marks(g, reader);
      // Tested after the reading loop, since a read failure also just ends it. Numbers gathered
      // until then stay in marked_numbers, but append_mode is still off.
      if (reader.unreadable()) {
        report_unreadable(g, g.forum.mark_path);
        return MarkFileChoice::kUnreadable;
      }
      g.forum.append_mode = true;
      return MarkFileChoice::kGoOnAppending;
    }
  }
}

}  // namespace marker
