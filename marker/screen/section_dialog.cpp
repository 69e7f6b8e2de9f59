/*
 * Asks on the help rows whether to pre-mark the highlighted thread's section, then changes the
 * forum's set by the one key read.
 */
#include "marker/screen/section_dialog.h"

#include "marker/screen/marking_screen.h"
#include "marker/screen/screen_ops.h"

namespace marker {

void section_dialog(Gleaner& g) {
  std::string section = CURSECT(g);
  std::set<std::string>& sections = g.forum.PREMARKSECT;
  GHELPROW(g, HELPLINE1);
  GHELPROW(g, HELPLINE2);
  bool premarked = sections.count(section) != 0;
  PUTHELP(g, SL(g, CAT_PREMARK_SECTION) + section + SL(g, CAT_NEXT_TIME),
          SL(g, premarked ? CAT_CANCEL_PREMARK : CAT_CANCEL_FUNCTION));
  // GETKEY waits with the cursor at the output position, so this puts it on the thread's mark.
  g.term.AT(g.mark.CURROW, MARKCOL);
  g.term.UPDATE();
  KeyCode key = GETKEY(g);
  if (LETEQUIV(key, "y"))
    sections.insert(section);
  else if (LETEQUIV(key, "n"))
    sections.erase(section);
}

}  // namespace marker
