/*
 * Links a message without a PPN to a known correspondent. find_ppn_by_name walks ppn_table,
 * names_match sorts out the candidates, and confirm_missing_ppn puts each one to the user, whose
 * yes ends the walk.
 */
#include "merger/naming/ppn_question.h"

#include "merger/console/console.h"
#include "merger/naming/decide_keys.h"
#include "merger/reading/header.h"
#include "merger/reading/text_match.h"
#include "merger/run/correspondent.h"
#include "merger/screen/ask.h"
#include "table/table.h"

namespace merger {

bool names_match(std::string_view a, std::string_view b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() &&
         ascii_lower(a[i]) == ascii_lower(b[i])) {
    ++i;
  }
  // The length tests come first because they guard the indexing. "Al [2,2]" and "Al Smithers" part
  // at index 3, where the "[" makes them match.
  return i == a.size() || i == b.size() || a[i] == '[' || b[i] == '[';
}

bool confirm_missing_ppn(Run& run, const Slot& slot, const std::string& name,
                         const std::string& known_name,
                         const std::string& known_ppn) {
  bool shown = run.screen.console->message_show(slot.text);
  // The known key may be one made for a correspondent without a PPN; it is then shown as
  // "*unknown*".
  std::string shown_known = shown_key(known_ppn);
  int key;
  do {
    key = ask(
        run,
        "  This message %s %s is missing a PPN - \r\n  is this %s [%s]?  (Y/N)",
        direction(slot), name.c_str(), known_name.c_str(), shown_known.c_str());
  } while (key != 'Y' && key != 'N');
  if (shown) run.screen.console->message_hide();
  return key == 'Y';
}

bool find_ppn_by_name(Run& run, const Slot& slot, const std::string& name,
                      std::string* ppn) {
  if (run.settings.merge_mode) return false;
  // The walk uses the table's own position, so it must start from the top, and nothing called in
  // the loop may move it.
  tbl_rewind(run.correspondents.ppn_table);
  while (tbl_next(run.correspondents.ppn_table)) {
    const auto* record = static_cast<const Correspondent*>(
        tbl_cur_value(run.correspondents.ppn_table));
    std::string known_name = name_of(*record);
    if (!names_match(name, known_name)) continue;
    std::string key =
        static_cast<const char*>(tbl_cur_key(run.correspondents.ppn_table));
    if (confirm_missing_ppn(run, slot, name, known_name, key)) {
      *ppn = key;
      return true;
    }
  }
  return false;
}

}  // namespace merger
