// A table's index by key, kept beside its bucket chains: an open-addressing
// hash of every entry, so that finding a key costs the same whatever the
// number of entries. The bucket count never grows, so the chains grow long;
// they stay the record of the table (its walking order, front insertion)
// and the index only answers which entry has a key. Its array lives in a
// handle block, grown on insertion only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "table/table.h"

namespace tbl_impl {

struct KeyIndex {
  uint32_t size;      // entries held
  uint32_t capacity;  // slots: 0, or a power of two
  void* block;        // hashes[capacity], then entries[capacity]
};

// What places a packed key, both taken in one pass over its bytes: their
// sum in 16-bit arithmetic, which picks its bucket chain (and so its place
// in the walk), and the hash the index keeps it under.
struct KeySums {
  uint16_t sum;
  uint32_t hash;
};
KeySums key_sums(const uint8_t* key, size_t length);
inline uint32_t key_hash(const uint8_t* key, size_t length) {
  return key_sums(key, length).hash;
}

// The entries held under hash, one after another: start with slot = 0 and
// call until nullptr comes back.
tbl_entry index_next_with_hash(const KeyIndex& index, uint32_t hash,
                               uint32_t* slot);

// false when the array had to grow and memory ran out; the index is then as
// it was.
bool index_add(KeyIndex& index, tbl_entry e, uint32_t hash);
void index_remove(KeyIndex& index, tbl_entry e, uint32_t hash);
void index_free(KeyIndex& index);

}  // namespace tbl_impl
