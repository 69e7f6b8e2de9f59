/*
 * Keeps a scrolling list of correspondents on the screen, with the one placed last at the bottom.
 * place_in_file_list gives a record its row and scrolls the window; show_file_list_line then
 * writes the text into that row and can do so again when the record changes. Both rely on
 * list_row, counted from 0, where -1 means not listed.
 */
#include "merger/file_list.h"

#include <algorithm>
#include <cstring>

#include "merger/column_line.h"
#include "merger/console/console.h"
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

ColumnLine file_list_columns(std::string_view key,
                             const Correspondent& record) {
  std::string_view file(record.file_name,
                        strnlen(record.file_name, sizeof record.file_name));
  size_t dot = file.find('.');
  std::string_view base = file.substr(0, dot);
  std::string_view ext =
      dot == std::string_view::npos ? "" : file.substr(dot + 1);
  std::string_view name(record.name, strnlen(record.name, sizeof record.name));
  ColumnLine line;
  line.text("  ").left(shown_key(key), 11).text("  ").left(name, 30);
  line.text("  ").right(base, 8).text(".").left(ext, 3).text("  ");
  line.number(record.msg_count, 4).text(" message");
  line.text(record.msg_count == 1 ? "" : "s");
  // A name longer than 30 is not shortened in its column but pushes the rest right; with 40
  // characters "messages" ends as "mes" at column 79.
  line.cut(kLineMax);
  return line;
}

}  // namespace

std::string file_list_line(std::string_view key, const Correspondent& record) {
  return file_list_columns(key, record).take();
}

void place_in_file_list(Run& run, Correspondent& record) {
  if (record.list_row != -1) return;
  auto& listed = run.listed_records;
  // The record in row 0 drops to -1, so it leaves the list and can be placed again later.
  for (Correspondent* other : listed) --other->list_row;
  listed.erase(std::remove_if(listed.begin(), listed.end(),
                              [](const Correspondent* other) {
                                return other->list_row < 0;
                              }),
               listed.end());
  record.list_row = kFileListRows - 1;
  // The list keeps the address, so the record must not move while it is listed.
  listed.push_back(&record);
  select_file_list(run);
  // The line feed on the bottom row scrolls the window by one, matching the lowered row numbers.
  run.console->move_to(pc::kCols, kFileListRows);
  run.console->write("\r\n");
}

void show_file_list_line(Run& run, std::string_view key,
                         const Correspondent& record) {
  if (record.list_row < 0) return;
  select_file_list(run);
  run.console->move_to(1, record.list_row + 1);
  run.console->write(file_list_columns(key, record).view());
}

}  // namespace merger
