/*
 * Finds the forum files with one search in two steps. find_first_qsn starts it with the pattern,
 * and collect_fora continues it on the same finder, so no other search may be started in between.
 */
#include "marker/qsn_search.h"

#include <optional>
#include <set>

#include "marker/screen/screen_ops.h"

namespace marker {

std::string find_first_qsn(Gleaner& g) {
  std::string pattern = g.settings.data_dir + "*.QSN";
  show_line(g, catalogue_line(g, kLineLookingFor) + pattern);
  show_line(g, "");
  std::optional<std::string> first = g.finder.find_file(pattern);
  if (!first) {
    show_catalogue_lines(g, kLineNoQsnFirst, kLineNoQsnLast);
    // Leaves by an exception, so the dereference below is reached only with a name.
    normal_end(g, 0);
  }
  return *first;
}

std::vector<std::string> collect_fora(FileFinder& finder,
                                      const std::string& first) {
  std::set<std::string> names;
  // An empty pattern asks for the next match. A name without a point is kept whole, as find then
  // returns npos.
  for (std::optional<std::string> name = first; name;
       name = finder.find_file(""))
    names.insert(name->substr(0, name->find('.')));
  return {names.begin(), names.end()};
}

}  // namespace marker
