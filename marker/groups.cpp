#include "marker/groups.h"

#include "marker/catalogue.h"
#include "marker/screen/domark.h"

namespace marker {

std::string MARK_GROUPS(Gleaner& g, const GroupScreen& screen) {
  for (int n = 0; n < SHOWN_GROUPS; ++n) {
    const TagGroup& group = TAGTBL[n];
    if (!screen(g, group.tag, group.default_mark, SL(g, group.heading)))
      return g.mark.DMRETURN;
  }
  return "";
}

std::string MARK_GROUPS(Gleaner& g) { return MARK_GROUPS(g, DOMARK); }

std::optional<char> default_mark(char tag) {
  for (const TagGroup& group : TAGTBL)
    if (group.tag == tag) return group.default_mark;
  return std::nullopt;
}

void give_default_marks(std::vector<ThreadRecord>& threads) {
  for (ThreadRecord& thread : threads)
    if (std::optional<char> mark = default_mark(thread.mark))
      thread.mark = *mark;
}

}  // namespace marker
