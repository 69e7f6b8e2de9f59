#include "marker/screen/section_dialog.h"

#include "marker/screen/marking_screen.h"
#include "marker/screen/screen_ops.h"

namespace marker {

void section_dialog(Gleaner& g) {
  std::string section = current_section(g);
  std::set<std::string>& sections = g.forum.PREMARKSECT;
  colour_dialog_help_row(g, HELPLINE1);
  colour_dialog_help_row(g, HELPLINE2);
  bool premarked = sections.count(section) != 0;
  put_help_rows(g, SL(g, CAT_PREMARK_SECTION) + section + SL(g, CAT_NEXT_TIME),
                SL(g, premarked ? CAT_CANCEL_PREMARK : CAT_CANCEL_FUNCTION));
  g.term.move_to(g.mark.CURROW, MARKCOL);
  g.term.show();
  KeyCode key = get_key(g);
  if (is_letter_key(key, "y"))
    sections.insert(section);
  else if (is_letter_key(key, "n"))
    sections.erase(section);
}

}  // namespace marker
