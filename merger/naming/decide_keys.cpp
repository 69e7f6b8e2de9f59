#include "merger/naming/decide_keys.h"

#include "merger/reading/header.h"
#include "platform/dos/ascii.h"
#include "table/table.h"

namespace merger {

namespace {

constexpr unsigned kOneCharacterKeys = 255;
constexpr char kWideKeyMark = '?';

bool is_ppn_char(char c) { return c == ',' || dos::is_digit(c); }

// The key of the count-th message without PPN; empty when the count's
// one-character key could be a PPN itself (a digit or a comma).
std::string key_for(unsigned count) {
  if (count >= 1 && count <= kOneCharacterKeys) {
    char c = static_cast<char>(count);
    return is_ppn_char(c) ? std::string() : std::string(1, c);
  }
  return kWideKeyMark + std::to_string(count);
}

}  // namespace

std::string new_no_ppn_key(Run& run) {
  std::string key;
  do {
    ++run.counters.no_ppn_counter;
    key = key_for(static_cast<uint16_t>(run.counters.no_ppn_counter));
  } while (key.empty() ||
           tbl_exists(run.correspondents.ppn_table, key.c_str()) ||
           tbl_exists(run.correspondents.kill_table, key.c_str()));
  return key;
}

bool is_no_ppn_key(std::string_view key) {
  return key.size() < 2 || key[0] == kWideKeyMark;
}

std::string shown_key(std::string_view key) {
  return is_no_ppn_key(key) ? shown_ppn("") : shown_ppn(key);
}

}  // namespace merger
