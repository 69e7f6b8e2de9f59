#include "marker/qsn_search.h"

#include <optional>
#include <set>

#include "marker/screen/screen_ops.h"

namespace marker {

std::string find_first_qsn(Gleaner& g) {
  std::string pattern = g.settings.PATHNAME + "*.QSN";
  show_line(g, SL(g, CAT_LOOKING_FOR) + pattern);
  show_line(g, "");
  std::optional<std::string> first = g.finder.FINDFILE(pattern);
  if (!first) {
    show_catalogue_lines(g, CAT_NO_QSN_FIRST, CAT_NO_QSN_LAST);
    normal_end(g, 0);
  }
  return *first;
}

std::vector<std::string> collect_fora(FileFinder& finder,
                                      const std::string& first) {
  std::set<std::string> names;
  for (std::optional<std::string> name = first; name;
       name = finder.FINDFILE(""))
    names.insert(name->substr(0, name->find('.')));
  return {names.begin(), names.end()};
}

}  // namespace marker
