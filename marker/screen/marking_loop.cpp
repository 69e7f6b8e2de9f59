#include "marker/screen/marking_loop.h"

#include <algorithm>
#include <array>

#include "marker/screen/help_screens.h"
#include "marker/screen/marking_keys.h"
#include "marker/screen/marking_mouse.h"
#include "marker/screen/marking_screen.h"
#include "marker/screen/screen_ops.h"
#include "marker/screen/section_dialog.h"
#include "marker/screen/word_dialog.h"

namespace marker {

namespace {

// One call of run_marking_screen: the run state and the group's heading, which
// the Home key draws again.
struct MarkingCall {
  Gleaner& g;
  const std::string& header;
};

// What the key loop does after a key.
struct Step {
  enum Kind {
    kAgain,     // back to the top of the loop
    kFinished,  // the group is done
    kLeave,     // the forum is left; g.mark.outcome says how
    kDispatch,  // handle key as if it had just been read
  } kind = kAgain;
  KeyCode key = 0;
};

Step again() { return {}; }
Step leave(Gleaner& g, MarkingOutcome how) {
  g.mark.outcome = how;
  return {Step::kLeave};
}

void refuse_large_group(Gleaner& g) {
  clear_screen(g);
  show_catalogue_lines(g, kLineTooMany, kLinePressToSkip);
  get_key(g);
}

// The whole screen, the highlight on the group's first thread.
void draw_screen(MarkingCall& s) {
  Gleaner& g = s.g;
  clear_screen(g);
  colour_thread_rows(g);
  colour_status_row(g, kTitleRow);
  colour_status_row(g, kHeadingRow);
  std::string count = g.forum.name + ": " +
                      std::to_string(g.forum.thread_count) +
                      catalogue_line(g, kLineThreads);
  g.term.move_to(kTitleRow, kPositionColumn);
  g.term.write(count.substr(0, kScreenCols - kPositionColumn));
  g.term.move_to(kTitleRow, 2);
  g.term.write(catalogue_line(g, kLineStatusTitle));
  g.term.move_to(kHeadingRow, 2);
  g.term.write(s.header.substr(0, kPositionColumn - 2));
  draw_page(g, 1);
  if (g.settings.show_free_memory) {
    // The free memory shown is what is left of the side store for subjects.
    // The field starts at column 68 and moves left as far as a wider number
    // needs to end on the last column.
    std::string field = catalogue_line(g, kLineMemory) +
                        std::to_string(g.store.free_bytes()) + ")";
    int column = std::min(68, kScreenCols - static_cast<int>(field.size()));
    g.term.move_to(kFirstThreadRow, column);
    g.term.write(field);
  }
  g.mark.current_row = kFirstThreadRow;
  g.mark.current = 1;
}

Step help(MarkingCall& s) {
  next_help_screen(s.g.mark);
  return again();
}

Step finish(MarkingCall&) { return {Step::kFinished}; }
Step previous_forum(MarkingCall& s) {
  return leave(s.g, MarkingOutcome::kPrevious);
}
Step kill_forum(MarkingCall& s) { return leave(s.g, MarkingOutcome::kKill); }
Step redo_forum(MarkingCall& s) { return leave(s.g, MarkingOutcome::kRedo); }
Step skip_forum(MarkingCall& s) { return leave(s.g, MarkingOutcome::kSkip); }
Step end_at_once(MarkingCall& s) { quick_end(s.g); }

Step up(MarkingCall& s) {
  if (!arrow_up(s.g)) s.g.term.beep();
  return again();
}

Step down(MarkingCall& s) {
  if (!arrow_down(s.g)) s.g.term.beep();
  return again();
}

Step home(MarkingCall& s) {
  if (s.g.mark.current != 1) draw_screen(s);
  return again();
}

Step mark_bypassed(MarkingCall& s) {
  put_mark(s.g, ' ');
  arrow_down(s.g);
  return again();
}

Step mark_read(MarkingCall& s) {
  put_mark(s.g, 'R');
  arrow_down(s.g);
  return again();
}

Step words(MarkingCall& s) {
  std::optional<KeyCode> key = word_dialog(s.g);
  if (key) return {Step::kDispatch, *key};
  return again();
}

// A key whose action is one operation that leaves the loop going.
template <void (*action)(Gleaner&)>
Step then_again(MarkingCall& s) {
  action(s.g);
  return again();
}

// One row of the key table: the codes it takes (0 ends a short list; no
// row takes the code 0), whether the working indicator is shown first, and
// the action.
struct KeyRow {
  std::array<KeyCode, 5> codes;
  bool working;
  Step (*action)(MarkingCall&);
};

// In the order of testing. Letters are listed in both cases.
constexpr KeyRow kKeyTable[] = {
    {{kF1Key}, false, help},
    {{kF7Key, kEscapeKey, 'Q', 'q', kRightArrow}, true, finish},
    {{kCtrlD}, true, finish},
    {{kLeftArrow, kCtrlS}, true, previous_forum},
    {{kAltK}, true, kill_forum},
    {{kUpArrow, kCtrlE}, false, up},
    {{kDownArrow, kCtrlX}, false, down},
    {{kCtrlW}, true, then_again<line_back>},
    {{kCtrlZ}, true, then_again<line_forward>},
    {{kPageUp, kCtrlR}, true, then_again<page_back>},
    {{kPageDown, kCtrlC}, true, then_again<page_forward>},
    {{kHomeKey}, true, home},
    {{kEndKey}, true, then_again<to_last_thread>},
    {{kEnterKey, kSpaceKey}, false, mark_bypassed},
    {{'R', 'r'}, false, mark_read},
    {{'S', 's'}, true, then_again<mark_section_run>},
    {{kTabKey}, true, then_again<next_section>},
    {{kBackTabKey}, true, then_again<previous_section>},
    {{'G', 'g'}, false, words},
    {{kAltR}, true, redo_forum},
    {{kAltN}, true, skip_forum},
    {{kAltS}, false, then_again<section_dialog>},
    {{kAltC}, false, end_at_once},
};

const KeyRow* find_key(KeyCode key) {
  for (const KeyRow& row : kKeyTable)
    for (KeyCode code : row.codes)
      if (code != 0 && code == key) return &row;
  return nullptr;
}

Step dispatch(MarkingCall& s, KeyCode key) {
  Gleaner& g = s.g;
  colour_normal_row(g, g.mark.current_row);
  put_normal_help(g);
  g.term.show();
  const KeyRow* row = find_key(key);
  if (!row) {
    g.term.beep();
    return again();
  }
  if (row->working) show_working(g);
  return row->action(s);
}

bool key_loop(MarkingCall& s) {
  Gleaner& g = s.g;
  for (;;) {
    show_position(g);
    put_normal_help(g);
    colour_highlight_row(g, g.mark.current_row);
    g.term.move_to(g.mark.current_row, kMarkColumn);
    g.term.show();
    ScreenInput in = key_or_mouse(g);
    std::optional<KeyCode> key = in.mouse ? mouse_key(g, *in.mouse) : in.key;
    if (!key) continue;
    if (*key == kBreakKey) quick_end(g);
    Step step = dispatch(s, *key);
    while (step.kind == Step::kDispatch) step = dispatch(s, step.key);
    if (step.kind == Step::kFinished) return true;
    if (step.kind == Step::kLeave) return false;
  }
}

}  // namespace

bool collect_group(Gleaner& g, char tag, char initmark) {
  MarkScreen& m = g.mark;
  m.positions.assign(1, 0);
  m.positions.reserve(kMaxGroupThreads + 1);
  m.group_size = 0;
  std::vector<ThreadRecord>& threads = g.forum.threads;
  for (size_t j = 0; j < threads.size(); ++j) {
    if (threads[j].mark != tag) continue;
    if (m.group_size == kMaxGroupThreads) return false;
    ++m.group_size;
    threads[j].mark = initmark;
    m.positions.push_back(static_cast<int>(j));
  }
  return true;
}

bool run_marking_screen(Gleaner& g, char tag, char initmark,
                        const std::string& header) {
  g.mark.outcome = MarkingOutcome::kAllDone;
  if (!collect_group(g, tag, initmark)) {
    refuse_large_group(g);
    g.mark.outcome = MarkingOutcome::kSkip;
    return false;
  }
  if (g.mark.group_size == 0) return true;
  MarkingCall s{g, header};
  draw_screen(s);
  MouseReporting mouse(g.term);
  return key_loop(s);
}

}  // namespace marker
