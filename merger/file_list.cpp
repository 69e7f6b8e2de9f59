#include "merger/file_list.h"

#include <algorithm>
#include <cstdio>

#include "merger/console/console.h"
#include "merger/decide.h"
#include "merger/decide_keys.h"

namespace merger {

namespace {

constexpr int kFileListTop = rows::kWorkTop;
constexpr int kFileListBottom = rows::kWorkTop + kFileListRows - 1;
constexpr size_t kLineMax = pc::kCols - 1;

void select_file_list(Run& run) {
  Console& c = *run.console;
  c.window(1, kFileListTop, pc::kCols, kFileListBottom);
  c.set_attr(c.colour(Role::kFiles));
}

}  // namespace

std::string file_list_line(std::string_view key, const Correspondent& record) {
  std::string file = file_name_of(record);
  size_t dot = file.find('.');
  std::string base = file.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : file.substr(dot + 1);
  std::string name = name_of(record);
  char line[160];
  std::snprintf(line, sizeof line, "  %-11s  %-30s  %8s.%-3s  %4d message%s",
                shown_key(key).c_str(), name.c_str(), base.c_str(), ext.c_str(),
                record.msg_count, record.msg_count == 1 ? "" : "s");
  std::string text(line);
  if (text.size() > kLineMax) text.resize(kLineMax);
  return text;
}

void place_in_file_list(Run& run, Correspondent& record) {
  if (record.list_row != -1) return;
  auto& listed = run.listed_records;
  for (Correspondent* other : listed) --other->list_row;
  listed.erase(std::remove_if(listed.begin(), listed.end(),
                              [](const Correspondent* other) {
                                return other->list_row < 0;
                              }),
               listed.end());
  record.list_row = kFileListRows - 1;
  listed.push_back(&record);
  select_file_list(run);
  run.console->move_to(pc::kCols, kFileListRows);
  run.console->write("\r\n");
}

void show_file_list_line(Run& run, std::string_view key,
                         const Correspondent& record) {
  if (record.list_row < 0) return;
  select_file_list(run);
  run.console->move_to(1, record.list_row + 1);
  run.console->write(file_list_line(key, record));
}

}  // namespace merger
