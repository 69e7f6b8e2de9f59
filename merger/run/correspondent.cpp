#include "merger/run/correspondent.h"

#include <cstring>

#include "table/table.h"

namespace merger {

Correspondent* find_correspondent(Run& run, const std::string& key) {
  return static_cast<Correspondent*>(
      tbl_find_value(run.ppn_table, key.c_str()));
}

std::string name_of(const Correspondent& record) {
  return std::string(record.name, strnlen(record.name, sizeof record.name));
}

std::string file_name_of(const Correspondent& record) {
  return std::string(record.file_name,
                     strnlen(record.file_name, sizeof record.file_name));
}

}  // namespace merger
