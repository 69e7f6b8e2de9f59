/*
 * Finds correspondents' records by key and copies their fixed-size name fields into strings.
 */
#include "merger/run/correspondent.h"

#include <cstring>

#include "table/table.h"

namespace merger {

Correspondent* find_correspondent(Correspondents& known,
                                  const std::string& key) {
  return static_cast<Correspondent*>(
      tbl_find_value(known.ppn_table, key.c_str()));
}

std::string name_of(const Correspondent& record) {
  // strnlen stops at the end of the array, so a name that fills it without a closing zero is still
  // read correctly.
  return std::string(record.name, strnlen(record.name, sizeof record.name));
}

std::string file_name_of(const Correspondent& record) {
  return std::string(record.file_name,
                     strnlen(record.file_name, sizeof record.file_name));
}

}  // namespace merger
