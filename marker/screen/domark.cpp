#include "marker/screen/domark.h"

#include <algorithm>
#include <array>

#include "marker/groups.h"
#include "marker/screen/help_screens.h"
#include "marker/screen/marking_keys.h"
#include "marker/screen/marking_mouse.h"
#include "marker/screen/marking_screen.h"
#include "marker/screen/screen_ops.h"
#include "marker/screen/section_dialog.h"
#include "marker/screen/word_dialog.h"

namespace marker {

namespace {

// One call of DOMARK: the run state and the group's heading, which the
// Home key draws again.
struct MarkingCall {
  Gleaner& g;
  const std::string& header;
};

// What the key loop does after a key.
struct Step {
  enum Kind {
    kAgain,     // back to the top of the loop
    kFinished,  // the group is done
    kLeave,     // the forum is left; DMRETURN says how
    kDispatch,  // handle key as if it had just been read
  } kind = kAgain;
  KeyCode key = 0;
};

Step again() { return {}; }
Step leave(Gleaner& g, const char* how) {
  g.mark.DMRETURN = how;
  return {Step::kLeave};
}

void refuse_large_group(Gleaner& g) {
  CLS(g);
  DL(g, CAT_TOO_MANY, CAT_PRESS_TO_SKIP);
  GETKEY(g);
}

// The whole screen, the highlight on the group's first thread.
void draw_screen(MarkingCall& s) {
  Gleaner& g = s.g;
  CLS(g);
  NORMALDATA(g);
  STATUSROW(g, STATLINE1);
  STATUSROW(g, STATLINE2);
  std::string count = g.forum.FORUM + ": " +
                      std::to_string(g.forum.THREADCOUNT) + SL(g, CAT_THREADS);
  g.term.AT(STATLINE1, STATCOLR);
  g.term.DISPLAY(count.substr(0, kScreenCols - STATCOLR));
  g.term.AT(STATLINE1, 2);
  g.term.DISPLAY(SL(g, CAT_STATUS_TITLE));
  g.term.AT(STATLINE2, 2);
  g.term.DISPLAY(s.header.substr(0, STATCOLR - 2));
  PAINT(g, 1);
  if (g.settings.DEBUGFLAG) {
    // The free memory shown is what is left of the side store for subjects.
    // The field starts at column 68 and moves left as far as a wider number
    // needs to end on the last column.
    std::string field =
        SL(g, CAT_MEM) + std::to_string(g.store.free_bytes()) + ")";
    int column = std::min(68, kScreenCols - static_cast<int>(field.size()));
    g.term.AT(FIRSTROW, column);
    g.term.DISPLAY(field);
  }
  g.mark.CURROW = FIRSTROW;
  g.mark.KROW = 1;
}

Step help(MarkingCall& s) {
  next_help_screen(s.g.mark);
  return again();
}

Step finish(MarkingCall&) { return {Step::kFinished}; }
Step previous_forum(MarkingCall& s) { return leave(s.g, "PREV"); }
Step kill_forum(MarkingCall& s) { return leave(s.g, "KILL"); }
Step redo_forum(MarkingCall& s) { return leave(s.g, "REDO"); }
Step skip_forum(MarkingCall& s) { return leave(s.g, "SKIP"); }
Step quick_end(MarkingCall& s) { QUICK_END(s.g); }

Step up(MarkingCall& s) {
  if (!DMUP(s.g)) s.g.term.BEEP();
  return again();
}

Step down(MarkingCall& s) {
  if (!DMDOWN(s.g)) s.g.term.BEEP();
  return again();
}

Step home(MarkingCall& s) {
  if (s.g.mark.KROW != 1) draw_screen(s);
  return again();
}

Step mark_bypassed(MarkingCall& s) {
  PUTMARK(s.g, ' ');
  DMDOWN(s.g);
  return again();
}

Step mark_read(MarkingCall& s) {
  PUTMARK(s.g, 'R');
  DMDOWN(s.g);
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
    {{F1KEY}, false, help},
    {{F7KEY, ESCAPE, 'Q', 'q', RIGHTARROW}, true, finish},
    {{CTRL_D}, true, finish},
    {{LEFTARROW, CTRL_S}, true, previous_forum},
    {{ALT_K}, true, kill_forum},
    {{UPARROW, CTRL_E}, false, up},
    {{DOWNARROW, CTRL_X}, false, down},
    {{CTRL_W}, true, then_again<line_back>},
    {{CTRL_Z}, true, then_again<line_forward>},
    {{PGUP, CTRL_R}, true, then_again<page_back>},
    {{PGDN, CTRL_C}, true, then_again<page_forward>},
    {{HOMEKEY}, true, home},
    {{ENDKEY}, true, then_again<to_last_thread>},
    {{ENTERKEY, SPACE}, false, mark_bypassed},
    {{'R', 'r'}, false, mark_read},
    {{'S', 's'}, true, then_again<mark_section_run>},
    {{TABKEY}, true, then_again<next_section>},
    {{BACKTAB}, true, then_again<previous_section>},
    {{'G', 'g'}, false, words},
    {{ALT_R}, true, redo_forum},
    {{ALT_N}, true, skip_forum},
    {{ALT_S}, false, then_again<section_dialog>},
    {{ALT_C}, false, quick_end},
};

const KeyRow* find_key(KeyCode key) {
  for (const KeyRow& row : kKeyTable)
    for (KeyCode code : row.codes)
      if (code != 0 && code == key) return &row;
  return nullptr;
}

Step dispatch(MarkingCall& s, KeyCode key) {
  Gleaner& g = s.g;
  NORMALROW(g, g.mark.CURROW);
  PUTNORMHELP(g);
  g.term.UPDATE();
  const KeyRow* row = find_key(key);
  if (!row) {
    g.term.BEEP();
    return again();
  }
  if (row->working) WORKING(g);
  return row->action(s);
}

bool key_loop(MarkingCall& s) {
  Gleaner& g = s.g;
  for (;;) {
    UPDSTATUS(g);
    PUTNORMHELP(g);
    REVERSEROW(g, g.mark.CURROW);
    g.term.AT(g.mark.CURROW, MARKCOL);
    g.term.UPDATE();
    ScreenInput in = key_or_mouse(g);
    std::optional<KeyCode> key = in.mouse ? mouse_key(g, *in.mouse) : in.key;
    if (!key) continue;
    if (*key == BREAKKEY) QUICK_END(g);
    Step step = dispatch(s, *key);
    while (step.kind == Step::kDispatch) step = dispatch(s, step.key);
    if (step.kind == Step::kFinished) return true;
    if (step.kind == Step::kLeave) return false;
  }
}

}  // namespace

bool DOMARK(Gleaner& g, char tag, char initmark, const std::string& header) {
  g.mark.DMRETURN.clear();
  if (!collect_group(g, tag, initmark)) {
    refuse_large_group(g);
    g.mark.DMRETURN = "SKIP";
    return false;
  }
  if (g.mark.NTHREADS == 0) return true;
  MarkingCall s{g, header};
  draw_screen(s);
  MouseReporting mouse(g.term);
  return key_loop(s);
}

}  // namespace marker
