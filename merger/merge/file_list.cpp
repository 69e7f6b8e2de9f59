#include "merger/merge/file_list.h"

#include <algorithm>
#include <cstring>

#include "merger/console/console.h"
#include "merger/naming/decide_keys.h"
#include "merger/screen/column_line.h"

namespace merger {

namespace {

constexpr int kFileListTop = rows::kWorkTop;
constexpr int kFileListBottom = rows::kWorkTop + kFileListRows - 1;
constexpr size_t kLineMax = pc::kCols - 1;

void select_file_list(Run& run) {
  Console& c = *run.screen.console;
  c.window(1, kFileListTop, pc::kCols, kFileListBottom);
  c.set_attr(c.colour(Role::kFiles));
}

// A correspondent's line, built in place after every message written: a
// row of blanks with each part copied to its column, the columns laid out
// as ColumnLine lays out its fields (a part wider than its field pushes the
// rest along), all cut at kLineMax. The blanks are set at once, and each
// part is one copy.
class ListLine {
 public:
  ListLine(std::string_view key, const Correspondent& record) {
    std::memset(text_, ' ', sizeof text_);
    std::string_view file(record.file_name,
                          strnlen(record.file_name, sizeof record.file_name));
    size_t dot = file.find('.');
    std::string_view base = file.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? "" : file.substr(dot + 1);
    std::string_view name(record.name,
                          strnlen(record.name, sizeof record.name));
    char digits[kDecimalMax];
    // A PPN is shown as it is; only a key without one is shown otherwise.
    std::string unknown;
    std::string_view shown = key;
    if (is_no_ppn_key(key)) shown = unknown = shown_key(key);
    size_t at = 2;
    at = left(at, shown, 11) + 2;
    at = left(at, name, 30) + 2;
    at = right(at, base, 8);
    at = left(at, ".", 1);
    at = left(at, ext, 3) + 2;
    at = right(at, decimal(record.msg_count, digits), 4);
    at = left(at, record.msg_count == 1 ? " message" : " messages", 0);
    size_ = std::min(at, kLineMax);
  }

  std::string_view view() const { return std::string_view(text_, size_); }

 private:
  // Each puts s in a field of width columns at column at, and returns the
  // column after the field.
  size_t left(size_t at, std::string_view s, size_t width) {
    put(at, s);
    return at + std::max(width, s.size());
  }
  size_t right(size_t at, std::string_view s, size_t width) {
    size_t end = at + std::max(width, s.size());
    put(end - s.size(), s);
    return end;
  }
  void put(size_t at, std::string_view s) {
    if (at < kLineMax) {
      std::memcpy(text_ + at, s.data(), std::min(s.size(), kLineMax - at));
    }
  }

  char text_[kLineMax];
  size_t size_;
};

}  // namespace

std::string file_list_line(std::string_view key, const Correspondent& record) {
  return std::string(ListLine(key, record).view());
}

void place_in_file_list(Run& run, Correspondent& record) {
  if (record.list_row != -1) return;
  // Every shown line moves up a row, and those that leave the list are
  // dropped from it: as a rule just the first listed, the top line.
  auto& listed = run.correspondents.listed_records;
  if (!listed.empty()) {
    const int first_row = --listed.front()->list_row;
    int rest_rows = 0;  // negative when another leaves too
    for (auto other = listed.begin() + 1; other != listed.end(); ++other) {
      rest_rows |= --(*other)->list_row;
    }
    if (rest_rows < 0) {
      listed.erase(std::remove_if(listed.begin(), listed.end(),
                                  [](const Correspondent* other) {
                                    return other->list_row < 0;
                                  }),
                   listed.end());
    } else if (first_row < 0) {
      listed.erase(listed.begin());
    }
  }
  record.list_row = kFileListRows - 1;
  listed.push_back(&record);
  select_file_list(run);
  run.screen.console->move_to(pc::kCols, kFileListRows);
  run.screen.console->new_line();
}

void show_file_list_line(Run& run, std::string_view key,
                         const Correspondent& record) {
  if (record.list_row < 0) return;
  select_file_list(run);
  run.screen.console->move_to(1, record.list_row + 1);
  run.screen.console->write(ListLine(key, record).view());
}

}  // namespace merger
