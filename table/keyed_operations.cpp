// The operations that reach an entry by its key.
#include <cstring>

#include "table/entry_record.h"
#include "table/handle_block.h"
#include "table/positions.h"
#include "table/table_core.h"

using namespace tbl_impl;

namespace {

struct KeyedCall {
  TableData* td = nullptr;
  const Layout* layout = nullptr;
};

// Loads the table, checks that the arguments are one per key field (and one
// per value field after them when `with_values`) and packs the key. Returns
// TEOK or the code of the failure, not yet reported.
int16_t begin(tbl_handle t, const tbl_field* args, size_t count,
              bool with_values, KeyedCall* call) {
  call->td = load(t);
  if (call->td == nullptr) return TENOENT;
  call->layout = &loaded_layout();
  size_t expected = call->layout->key_count() +
                    (with_values ? call->layout->value_count() : 0);
  if (count != expected) return TEMKEYVAL;
  return pack_key(*call->layout, args);
}

// The entry of the packed key, which becomes the current one.
tbl_entry find(const KeyedCall& call) {
  LibraryState& lib = library();
  tbl_entry e = entry_with_key(call.td, *call.layout, key_buffer(),
                               lib.key_length, lib.hash);
  if (e != nullptr) lib.entry = e;
  return e;
}

// The entry of the key, or nullptr with the failure reported (TENOKEY
// tolerated).
tbl_entry lookup(tbl_handle t, const tbl_field* args, size_t count,
                 bool with_values, KeyedCall* call) {
  int16_t code = begin(t, args, count, with_values, call);
  if (code != TEOK) {
    fail(code);
    return nullptr;
  }
  tbl_entry e = find(*call);
  if (e == nullptr) fail(TENOKEY, TENOKEY);
  return e;
}

tbl_entry lookup(tbl_handle t, const tbl_field* key, size_t count) {
  KeyedCall call;
  return lookup(t, key, count, false, &call);
}

// A failed value placement takes the entry out again (adding it already
// dropped the position array).
void discard_entry(const KeyedCall& call, tbl_entry e) {
  unlink_entry(call.td, *call.layout, link_of(call.td, *call.layout, e));
}

}  // namespace

int tbl_core::exists(tbl_handle t, const tbl_field* key, size_t count) {
  return lookup(t, key, count) != nullptr ? 1 : 0;
}

void* tbl_core::find_value(tbl_handle t, const tbl_field* key, size_t count) {
  tbl_entry e = lookup(t, key, count);
  return e == nullptr ? nullptr : value_of(loaded_layout(), e);
}

const void* tbl_core::find_key(tbl_handle t, const tbl_field* key,
                               size_t count) {
  tbl_entry e = lookup(t, key, count);
  return e == nullptr ? nullptr : key_of(loaded_layout(), e);
}

tbl_entry tbl_core::find_entry(tbl_handle t, const tbl_field* key,
                               size_t count) {
  return lookup(t, key, count);
}

int tbl_core::key_bucket(tbl_handle t, uint32_t* bucket, const tbl_field* key,
                         size_t count) {
  KeyedCall call;
  int16_t code = begin(t, key, count, false, &call);
  if (code != TEOK) return fail(code);
  *bucket = library().bucket;
  return 1;
}

int tbl_core::get(tbl_handle t, const tbl_field* args, size_t count) {
  KeyedCall call;
  tbl_entry e = lookup(t, args, count, true, &call);
  if (e == nullptr) return 0;
  size_t keys = call.layout->key_count();
  return fetch_entry(*call.layout, e, Fetch::kValues, args + keys,
                     count - keys);
}

void* tbl_core::find_or_add(tbl_handle t, const tbl_field* key, size_t count) {
  KeyedCall call;
  int16_t code = begin(t, key, count, false, &call);
  if (code != TEOK) {
    tbl_errno = code;
    return nullptr;
  }
  const Layout& layout = *call.layout;
  if (tbl_entry found = find(call)) return value_of(layout, found);
  tbl_entry e = add_entry(call.td, layout);
  if (e == nullptr) {
    fail(TEMEM);
    return nullptr;
  }
  library().entry = e;
  if (layout.variable_value()) {
    size_t length = static_cast<size_t>(-layout.value_size);
    void* block = new_value_block(nullptr, length);
    if (block == nullptr) {
      discard_entry(call, e);
      fail(TEMEM);
      return nullptr;
    }
    swap_value_block(e, block, length);
  }
  return value_of(layout, e);
}

int tbl_core::put(tbl_handle t, const tbl_field* args, size_t count) {
  KeyedCall call;
  int16_t code = begin(t, args, count, true, &call);
  if (code == TEOK)
    code = pack_value(*call.layout, args + call.layout->key_count());
  if (code != TEOK) return fail(code);
  const Layout& layout = *call.layout;
  LibraryState& lib = library();
  tbl_entry e = find(call);
  if (e == nullptr) {
    e = add_entry(call.td, layout);
    if (e == nullptr) return fail(TEMEM);
    lib.entry = e;
  }
  if (!layout.variable_value()) {
    std::memcpy(value_of(layout, e), value_buffer(), lib.value_length);
    return 1;
  }
  // The old block goes first, so a failure here costs the whole entry.
  tbl_free_handle(swap_value_block(e, nullptr, 0));
  void* block = new_value_block(value_buffer(), lib.value_length);
  if (block == nullptr) {
    discard_entry(call, e);
    return fail(TEMEM);
  }
  swap_value_block(e, block, lib.value_length);
  return 1;
}

int tbl_core::remove(tbl_handle t, const tbl_field* key, size_t count) {
  KeyedCall call;
  tbl_entry e = lookup(t, key, count, false, &call);
  if (e == nullptr) return 0;
  unlink_entry(call.td, *call.layout, link_of(call.td, *call.layout, e));
  library().entry = nullptr;
  drop_array(call.td);
  return 1;
}
