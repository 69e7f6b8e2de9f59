// Table layouts: the bucket mask, key and value sizes and field codes of a
// table. Tables with identical layouts share one record; the records form
// one list, newest first, and the layout of the last table used stays
// loaded in a working copy.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tbl_impl {

constexpr size_t kMaxKeyFields = 5;
constexpr size_t kMaxValueFields = 10;

// The places of a code list in use: those before the first 0.
inline size_t used_places(const int16_t* codes, size_t places) {
  size_t n = 0;
  while (n < places && codes[n] != 0) ++n;
  return n;
}

struct Layout {
  int16_t mask;
  int16_t key_size;    // negative: variable length; magnitude: shortest
  int16_t value_size;  // the same for the value; 0 without value fields
  int16_t key_codes[kMaxKeyFields];      // unused places are 0
  int16_t value_codes[kMaxValueFields];  // unused places are 0

  size_t key_count() const { return used_places(key_codes, kMaxKeyFields); }
  size_t value_count() const {
    return used_places(value_codes, kMaxValueFields);
  }
  bool variable_key() const { return key_size < 0; }
  bool variable_value() const { return value_size < 0; }
};

struct LayoutRecord {
  void* next;      // the next record of the list, or nullptr
  uint16_t users;  // tables that refer to this record
  Layout layout;
};

// The mask of the bucket index: hint / 4 (a hint of 0 or less counts as
// 100) with every bit below its highest set bit also set.
int16_t bucket_mask(int16_t size_hint);

// Reads tbl_create's key count, key codes, value count and value codes.
// Returns TEOK, TEMKEYVAL (key count not 1 to 5, value count above 10 or a
// list that does not hold the codes it announces), TEFLOAT, TEDATATYPE or
// TEKEYSIZE (a key or value list whose shortest packed form passes 32767
// bytes).
int16_t describe_layout(int16_t size_hint, const int16_t* words, size_t count,
                        Layout* layout);

// The first record equal to the layout, or a new one at the front of the
// list; its user count goes up by 1. nullptr when memory runs out.
void* share_layout(const Layout& layout);
// User count down by 1; at 0 the record leaves the list and is freed.
void release_layout(void* record);
// The layout of a record, copied into the working copy unless it is the one
// already loaded.
const Layout& load_layout(const void* record);
// The working copy: the layout of the record loaded last.
const Layout& loaded_layout();

size_t layout_record_count();
uint16_t layout_users(const void* record);

}  // namespace tbl_impl
