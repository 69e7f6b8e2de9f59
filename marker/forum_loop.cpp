/*
 * Takes the user through the list of forums as a small state machine. run_forum_loop holds the
 * current ForumStep, and start_forum, forum_choice and at_first_forum each return the next one.
 * start_forum reads one forum's files, runs the marking screens and lets act_on_outcome decide
 * what is written. They share g.fora.position, which counts from 1, and g.forum, which start_forum
 * empties before filling it.
 */
#include "marker/forum_loop.h"

#include <stdexcept>

#include "marker/fatal.h"
#include "marker/forum_files_writer.h"
#include "marker/groups.h"
#include "marker/history_file.h"
#include "marker/mark_file.h"
#include "marker/msg_reader.h"
#include "marker/premark.h"
#include "marker/qsn_reader.h"
#include "marker/safe_write.h"
#include "marker/screen/screen_ops.h"
#include "marker/text_file.h"
#include "marker/unreadable_file.h"

namespace marker {

namespace {

// Step 7, reading the thread list, gives statement 207.
int statement_of_step(int step) { return kStatementForumStart + step; }

// The navigation prompt after a forum that could not be processed.
ForumStep forum_choice(Gleaner& g) {
  for (;;) {
    // A key that matches none of the tests below shows the prompt again.
    KeyCode key = ask_next_or_previous(g);
    if (is_finish_key(key)) return ForumStep::kFinished;
    if (key == kAltC) quick_end(g);
    if (is_left_key(key)) return ForumStep::kPrevious;
    if (is_next_forum_key(key)) return ForumStep::kNext;
  }
}

// A left key at the first forum: the prompt until the user goes right or
// finishes. A right key starts the first forum again.
ForumStep at_first_forum(Gleaner& g) {
  for (;;) {
    g.term.beep();
    new_screen(g);
    show_line(g, catalogue_line(g, kLineAtFirstForum));
    KeyCode key = ask_next_or_previous(g);
    // Narrower than the test in forum_choice: Enter goes on to the next forum there, but here it
    // only beeps and asks again.
    if (is_right_key(key)) {
      // kNext adds one before it starts a forum, so 0 leads back to forum 1.
      g.fora.position = 0;
      return ForumStep::kNext;
    }
    if (is_finish_key(key)) return ForumStep::kFinished;
    if (key == kAltC) quick_end(g);
  }
}

// Starting the forum at position: its steps up to the marking screens, then
// the outcome.
ForumStep start_forum(Gleaner& g) {
  const std::string& name =
      g.fora.names[static_cast<size_t>(g.fora.position - 1)];
  new_screen(g);
  show_line(g, catalogue_line(g, kLineForum) + name);

  // Drops the threads and marks of the previous forum, or of the same one on a restart, so that
  // each start reads afresh.
  g.forum = ForumData{};
  g.forum.name = name;
  if (name.find(' ') != std::string::npos) {
    show_line(g, "");
    show_line(g, catalogue_line(g, kLineEmbeddedSpace));
    return ForumStep::kChoice;
  }

  ForumData& forum = g.forum;
  const std::string base = g.settings.data_dir + name;
  forum.qsn_path = base + ".QSN";
  forum.msg_path = base + ".MSG";
  forum.history_path = base + ".GLN";
  forum.mark_path = base + ".MRK";
  // A run cut short during a rewrite may have left its temporary file; it goes before the forum's
  // files are read.
  SafeTextWriter::remove_leftover(g.host.files, forum.mark_path);
  SafeTextWriter::remove_leftover(g.host.files, forum.history_path);

  switch (
      at_statement(statement_of_step(5), [&] { return check_mark_file(g); })) {
    case MarkFileChoice::kNextForum:
      return ForumStep::kNext;
    case MarkFileChoice::kPreviousForum:
      return ForumStep::kPrevious;
    case MarkFileChoice::kFinish:
      return ForumStep::kFinished;
    case MarkFileChoice::kUnreadable:
      return ForumStep::kChoice;
    case MarkFileChoice::kGoOn:
    case MarkFileChoice::kGoOnAppending:
      break;
  }

  say_processing(g, forum.qsn_path);
  TextFileReader qsn(g.host.files, forum.qsn_path);
  // Neither readable nor unreadable means the file is gone. An unreadable one passes on to the
  // check after read_qsn, which also catches a failure partway through the list.
  if (!qsn.ok() && !qsn.unreadable()) {
    show_line(g, forum.qsn_path + catalogue_line(g, kLineHasBeenDeleted));
    return ForumStep::kChoice;
  }
  bool any_thread = qsn.ok() && at_statement(statement_of_step(7),
                                             [&] { return read_qsn(g, qsn); });
  // Part of a thread list must not be marked: the forum's files would be
  // written from it, and "K" or Alt-K would delete the whole list.
  if (qsn.unreadable()) {
    report_unreadable(g, forum.qsn_path);
    return ForumStep::kChoice;
  }
  if (!any_thread) {
    show_line(g, "");
    show_line(g, catalogue_line(g, kLineNoThreads));
    return ForumStep::kChoice;
  }

  // Each reader has shown its line when its file could not be read.
  bool all_read = at_statement(statement_of_step(8), [&] {
    // The order matters: premark_threads runs only once the message file, unless skipped, and the
    // history have been read.
    if (!g.settings.skip_msg_file && !read_msg_file(g)) return false;
    if (!read_history(g)) return false;
    premark_threads(g);
    return true;
  });
  if (!all_read) return ForumStep::kChoice;
  MarkingOutcome outcome =
      at_statement(statement_of_step(9), [&] { return mark_groups(g); });
  return at_statement(statement_of_step(10),
                      [&] { return act_on_outcome(g, outcome); });
}

}  // namespace

ForumStep act_on_outcome(Gleaner& g, MarkingOutcome outcome) {
  std::vector<ThreadRecord>& threads = g.forum.threads;
  switch (outcome) {
    case MarkingOutcome::kAllDone:
      write_forum_files(g, false);
      return ForumStep::kNext;
    case MarkingOutcome::kRedo:
      // Nothing is written; start_forum will empty g.forum and read the files again.
      return ForumStep::kRestart;
    case MarkingOutcome::kSkip:
      return ForumStep::kNext;
    case MarkingOutcome::kPrevious:
      // Tags such as '4' must become final marks before writing, because the writer puts only 'R'
      // in the mark file.
      give_default_marks(threads);
      write_forum_files(g, false);
      return ForumStep::kPrevious;
    case MarkingOutcome::kKill:
      // With all marks blank the writer finds nothing marked, and its killed flag makes it delete
      // the mark file and the .QSN file without asking.
      for (ThreadRecord& thread : threads) thread.mark = ' ';
      write_forum_files(g, true);
      return ForumStep::kNext;
  }
  // Reached only by a value outside the enum; at_statement in start_forum turns it into a
  // RuntimeError at statement 210.
  throw std::logic_error("unknown marking outcome");
}

void run_forum_loop(Gleaner& g) {
  ForumList& fora = g.fora;
  fora.position = 0;
  ForumStep step = ForumStep::kNext;
  for (;;) {
    switch (step) {
      case ForumStep::kNext:
        ++fora.position;
        // An empty list returns at once. After the last forum, position stays one past the end: 2
        // for a single forum.
        if (fora.position > static_cast<int>(fora.names.size())) return;
        step = ForumStep::kRestart;
        break;
      case ForumStep::kPrevious:
        if (fora.position > 1) {
          --fora.position;
          step = ForumStep::kRestart;
        } else {
          // Position stays 1 while the prompt is shown; the answer is either kNext, with position
          // set to 0, or kFinished.
          step = at_first_forum(g);
        }
        break;
      case ForumStep::kRestart:
        step = start_forum(g);
        break;
      case ForumStep::kChoice:
        step = forum_choice(g);
        break;
      case ForumStep::kFinished:
        return;
    }
  }
}

}  // namespace marker
