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

int statement_of_step(int step) { return kStatementForumStart + step; }

// The navigation prompt after a forum that could not be processed.
ForumStep forum_choice(Gleaner& g) {
  for (;;) {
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
    show_line(g, SL(g, CAT_AT_FIRST_FORUM));
    KeyCode key = ask_next_or_previous(g);
    if (is_right_key(key)) {
      g.fora.JFORUM = 0;
      return ForumStep::kNext;
    }
    if (is_finish_key(key)) return ForumStep::kFinished;
    if (key == kAltC) quick_end(g);
  }
}

// Starting the forum at JFORUM: its steps up to the marking screens, then
// the outcome.
ForumStep start_forum(Gleaner& g) {
  const std::string& name = g.fora.FORA[static_cast<size_t>(g.fora.JFORUM - 1)];
  new_screen(g);
  show_line(g, SL(g, CAT_FORUM) + name);

  g.forum = ForumData{};
  g.forum.FORUM = name;
  if (name.find(' ') != std::string::npos) {
    show_line(g, "");
    show_line(g, SL(g, CAT_EMBEDDED_SPACE));
    return ForumStep::kChoice;
  }

  ForumData& forum = g.forum;
  const std::string base = g.settings.PATHNAME + name;
  forum.QSNFILE = base + ".QSN";
  forum.MSGFILE = base + ".MSG";
  forum.GLNFILE = base + ".GLN";
  forum.MARKFILE = base + ".MRK";
  SafeTextWriter::remove_leftover(g.host.files, forum.MARKFILE);
  SafeTextWriter::remove_leftover(g.host.files, forum.GLNFILE);

  switch (
      at_statement(statement_of_step(5), [&] { return MARKFILE_CHECK(g); })) {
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

  say_processing(g, forum.QSNFILE);
  TextFileReader qsn(g.host.files, forum.QSNFILE);
  if (!qsn.ok() && !qsn.unreadable()) {
    show_line(g, forum.QSNFILE + SL(g, CAT_HAS_BEEN_DELETED));
    return ForumStep::kChoice;
  }
  bool any_thread = qsn.ok() && at_statement(statement_of_step(7),
                                             [&] { return read_qsn(g, qsn); });
  // Part of a thread list must not be marked: the forum's files would be
  // written from it, and "K" or "KILL" would delete the whole list.
  if (qsn.unreadable()) {
    BADREAD(g, forum.QSNFILE);
    return ForumStep::kChoice;
  }
  if (!any_thread) {
    show_line(g, "");
    show_line(g, SL(g, CAT_NO_THREADS));
    return ForumStep::kChoice;
  }

  // Each reader has shown its line when its file could not be read.
  bool all_read = at_statement(statement_of_step(8), [&] {
    if (!g.settings.NOMSGFLAG && !READ_MSGFILE(g)) return false;
    if (!READ_GLNFILE(g)) return false;
    PREMARK(g);
    return true;
  });
  if (!all_read) return ForumStep::kChoice;
  std::string dmreturn =
      at_statement(statement_of_step(9), [&] { return MARK_GROUPS(g); });
  return at_statement(statement_of_step(10),
                      [&] { return act_on_outcome(g, dmreturn); });
}

}  // namespace

ForumStep act_on_outcome(Gleaner& g, const std::string& dmreturn) {
  std::vector<ThreadRecord>& threads = g.forum.QARRAY;
  if (dmreturn.empty()) {
    WRITE_FORUM_FILES(g, false);
    return ForumStep::kNext;
  }
  if (dmreturn == "REDO") return ForumStep::kRestart;
  if (dmreturn == "SKIP") return ForumStep::kNext;
  if (dmreturn == "PREV") {
    give_default_marks(threads);
    WRITE_FORUM_FILES(g, false);
    return ForumStep::kPrevious;
  }
  if (dmreturn == "KILL") {
    for (ThreadRecord& thread : threads) thread.mark = ' ';
    WRITE_FORUM_FILES(g, true);
    return ForumStep::kNext;
  }
  throw std::logic_error("unknown marking outcome \"" + dmreturn + "\"");
}

void run_forum_loop(Gleaner& g) {
  ForumList& fora = g.fora;
  fora.JFORUM = 0;
  ForumStep step = ForumStep::kNext;
  for (;;) {
    switch (step) {
      case ForumStep::kNext:
        ++fora.JFORUM;
        if (fora.JFORUM > static_cast<int>(fora.FORA.size())) return;
        step = ForumStep::kRestart;
        break;
      case ForumStep::kPrevious:
        if (fora.JFORUM > 1) {
          --fora.JFORUM;
          step = ForumStep::kRestart;
        } else {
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
