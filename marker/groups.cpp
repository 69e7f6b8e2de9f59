#include "marker/groups.h"

#include "marker/catalogue.h"
#include "marker/screen/marking_loop.h"

namespace marker {

std::string MARK_GROUPS(Gleaner& g, const GroupScreen& screen) {
  for (int n = 0; n < SHOWN_GROUPS; ++n) {
    const TagGroup& group = TAGTBL[n];
    if (!screen(g, group.tag, group.default_mark, SL(g, group.heading)))
      return g.mark.DMRETURN;
  }
  return "";
}

std::string MARK_GROUPS(Gleaner& g) {
  return MARK_GROUPS(g, run_marking_screen);
}

bool collect_group(Gleaner& g, char tag, char initmark) {
  MarkScreen& m = g.mark;
  m.MKARRAY.assign(1, 0);
  m.MKARRAY.reserve(MAXTOMARK + 1);
  m.NTHREADS = 0;
  std::vector<ThreadRecord>& threads = g.forum.QARRAY;
  for (size_t j = 0; j < threads.size(); ++j) {
    if (threads[j].mark != tag) continue;
    if (m.NTHREADS == MAXTOMARK) return false;
    ++m.NTHREADS;
    threads[j].mark = initmark;
    m.MKARRAY.push_back(static_cast<int>(j));
  }
  return true;
}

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
