#include "marker/groups.h"

#include "marker/catalogue.h"
#include "marker/screen/marking_loop.h"

namespace marker {

MarkingOutcome mark_groups(Gleaner& g, const GroupScreen& screen) {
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
