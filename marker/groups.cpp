/*
 * Hands the groups of kTagGroups to a marking screen in table order until one ends abnormally, and
 * looks up default marks in the same table.
 */
#include "marker/groups.h"

#include "marker/screen/marking_loop.h"
#include "marker/state/catalogue.h"

namespace marker {

MarkingOutcome mark_groups(Gleaner& g, const GroupScreen& screen) {
  // Entries past kShownGroups, such as x, get no screen of their own yet still take part in
  // default_mark.
  for (int n = 0; n < kShownGroups; ++n) {
    const TagGroup& group = kTagGroups[n];
    if (!screen(g, group.tag, group.default_mark,
                catalogue_line(g, group.heading)))
      return g.mark.outcome;
  }
  return MarkingOutcome::kAllDone;
}

MarkingOutcome mark_groups(Gleaner& g) {
  return mark_groups(g, run_marking_screen);
}

std::optional<char> default_mark(char tag) {
  for (const TagGroup& group : kTagGroups)
    if (group.tag == tag) return group.default_mark;
  return std::nullopt;
}

void give_default_marks(std::vector<ThreadRecord>& threads) {
  for (ThreadRecord& thread : threads)
    if (std::optional<char> mark = default_mark(thread.mark))
      thread.mark = *mark;
}

}  // namespace marker
