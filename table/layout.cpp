/*
 * Turns the words of a table creation call into a Layout and lets tables with equal layouts share
 * one counted record. describe_layout checks and fills the Layout, share_layout finds or adds its
 * record, and release_layout gives one share back. The list, the loaded record and the working
 * copy are state of the whole program: load_layout refills the one copy, so a reference to it
 * shows another layout after the next switch.
 */
#include "table/layout.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "table/field_types.h"
#include "table/handle_block.h"

namespace tbl_impl {
namespace {

void* layout_list = nullptr;
const void* loaded_record = nullptr;
Layout working_copy{};

// Comparing bytes works because Layout consists of int16_t fields, which leave no padding, and
// describe_layout zeroes the unused code places.
bool same_layout(const Layout& a, const Layout& b) {
  return std::memcmp(&a, &b, sizeof(Layout)) == 0;
}

// Fills the code places and the list size; TEOK, TEFLOAT, TEDATATYPE, or
// TEKEYSIZE when the shortest packed list is longer than a size word can
// hold (its sign, which tells a variable list from a fixed one, would wrap).
int16_t read_codes(const int16_t* words, size_t count, int16_t* codes,
                   int16_t* size) {
  *size = 0;
  for (size_t i = 0; i < count; ++i) {
    int16_t check = check_code(words[i]);
    if (check != TEOK) return check;
    const int shortest = static_cast<int>(shortest_length(words[i]));
    // Summed as int, so 20000 + 20000 gives 40000 and is refused before add_field_size could wrap
    // it.
    if (std::abs(*size) + shortest > INT16_MAX) return TEKEYSIZE;
    codes[i] = words[i];
    *size = add_field_size(*size, words[i]);
  }
  return TEOK;
}

}  // namespace

int16_t bucket_mask(int16_t size_hint) {
  uint16_t h = static_cast<uint16_t>((size_hint <= 0 ? 100 : size_hint) / 4);
  // Each pass copies the set bits one place down until nothing changes: 10 / 4 = 2 becomes 3, and
  // 128 / 4 = 32 becomes 63. A quotient of 0 skips the loop and means a single bucket.
  for (uint16_t last = 0; h != last;) {
    last = h;
    h = static_cast<uint16_t>(h | (h / 2));
  }
  return static_cast<int16_t>(h);
}

int16_t describe_layout(int16_t size_hint, const int16_t* words, size_t count,
                        Layout* layout) {
  *layout = Layout{};
  if (count < 1) return TEMKEYVAL;
  const uint16_t keys = static_cast<uint16_t>(words[0]);
  // A negative count turns into a large unsigned one and fails the upper limit. The length test
  // has to pass before words[1 + keys] is read.
  if (keys < 1 || keys > kMaxKeyFields || count < 2u + keys) return TEMKEYVAL;
  const uint16_t values = static_cast<uint16_t>(words[1 + keys]);
  if (values > kMaxValueFields || count != 2u + keys + values) {
    return TEMKEYVAL;
  }
  layout->mask = bucket_mask(size_hint);
  int16_t check =
      read_codes(words + 1, keys, layout->key_codes, &layout->key_size);
  if (check == TEOK) {
    check = read_codes(words + 2 + keys, values, layout->value_codes,
                       &layout->value_size);
  }
  return check;
}

void* share_layout(const Layout& layout) {
  for (void* r = layout_list; r != nullptr;
       r = data_of<LayoutRecord>(r)->next) {
    if (same_layout(data_of<LayoutRecord>(r)->layout, layout)) {
      ++data_of<LayoutRecord>(r)->users;
      return r;
    }
  }
  void* r = tbl_alloc_handle(sizeof(LayoutRecord));
  if (r == nullptr) return nullptr;
  LayoutRecord* record = data_of<LayoutRecord>(r);
  record->next = layout_list;
  record->users = 1;
  record->layout = layout;
  layout_list = r;
  return r;
}

void release_layout(void* record) {
  if (--data_of<LayoutRecord>(record)->users > 0) return;
  void** link = &layout_list;
  while (*link != record) link = &data_of<LayoutRecord>(*link)->next;
  *link = data_of<LayoutRecord>(record)->next;
  // A later record may get the same address; without this reset load_layout would take the stale
  // copy for its layout.
  if (loaded_record == record) loaded_record = nullptr;
  tbl_free_handle(record);
}

const Layout& load_layout(const void* record) {
  if (record != loaded_record) {
    working_copy = data_of<LayoutRecord>(record)->layout;
    loaded_record = record;
  }
  return working_copy;
}

const Layout& loaded_layout() { return working_copy; }

size_t layout_record_count() {
  size_t n = 0;
  for (void* r = layout_list; r != nullptr;
       r = data_of<LayoutRecord>(r)->next) {
    ++n;
  }
  return n;
}

uint16_t layout_users(const void* record) {
  return data_of<LayoutRecord>(record)->users;
}

}  // namespace tbl_impl
