/*
 * Asks about the highlighted thread's section on the help rows, words the second row by whether
 * the section is already pre-marked, and applies one key to the forum's set.
 */
#include "marker/screen/section_dialog.h"

#include "marker/screen/marking_screen.h"
#include "marker/screen/screen_ops.h"

namespace marker {

void section_dialog(Gleaner& g) {
  std::string section = current_section(g);
  std::set<std::string>& sections = g.forum.premarked_sections;
  colour_dialog_help_row(g, kHelpRow1);
  colour_dialog_help_row(g, kHelpRow2);
  bool premarked = sections.count(section) != 0;
  put_help_rows(
      g,
      catalogue_line(g, kLinePremarkSection) + section +
          catalogue_line(g, kLineNextTime),
      catalogue_line(g, premarked ? kLineCancelPremark : kLineCancelFunction));
  g.term.move_to(g.mark.current_row, kMarkColumn);
  g.term.show();
  // A key that passes neither test below leaves the set alone.
  KeyCode key = get_key(g);
  if (is_letter_key(key, "y"))
    sections.insert(section);
  else if (is_letter_key(key, "n"))
    sections.erase(section);
}

}  // namespace marker
