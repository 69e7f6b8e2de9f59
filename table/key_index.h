// A table's index by key, kept beside its bucket chains: an open-addressing
// hash of every entry, so that finding a key costs the same whatever the
// number of entries. The bucket count never grows, so the chains grow long;
// they stay the record of the table (its walking order, front insertion)
// and the index only answers which entry has a key. Its array lives in a
// handle block, grown on insertion only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "table/handle_block.h"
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

// Eight bytes at a time: a word's bytes are summed in pairs in 16-bit
// lanes (510 at most each), and one multiplication adds the four lanes up
// in its top 16 bits, low enough that no carry reaches them. The hash
// multiplies each word in, and the top half of the product, where every
// bit of the key has reached, is folded onto the bits the index uses.
inline KeySums key_sums(const uint8_t* key, size_t length) {
  constexpr uint64_t kByteLanes = 0x00FF00FF00FF00FFull;
  constexpr uint64_t kLaneSum = 0x0001000100010001ull;
  constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
  uint32_t sum = 0;
  uint64_t h = length;
  size_t i = 0;
  for (; i + sizeof(uint64_t) <= length; i += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, key + i, sizeof word);
    uint64_t pairs = (word & kByteLanes) + ((word >> 8) & kByteLanes);
    sum += static_cast<uint32_t>((pairs * kLaneSum) >> 48);
    h = (h ^ word) * kMix;
  }
  uint64_t tail = 0;
  for (unsigned shift = 0; i < length; ++i, shift += 8) {
    sum += key[i];
    tail |= uint64_t{key[i]} << shift;
  }
  h = (h ^ tail) * kMix;
  return {static_cast<uint16_t>(sum), static_cast<uint32_t>(h ^ (h >> 32))};
}

inline uint32_t key_hash(const uint8_t* key, size_t length) {
  return key_sums(key, length).hash;
}

// The two arrays of an index block, and the slot a hash is placed from.
inline uint32_t* hashes_of(void* block) { return data_of<uint32_t>(block); }

inline tbl_entry* entries_of(void* block, uint32_t capacity) {
  return reinterpret_cast<tbl_entry*>(data_of<uint32_t>(block) + capacity);
}

inline uint32_t home_of(uint32_t hash, uint32_t capacity) {
  return hash & (capacity - 1);
}

// The entries held under hash, one after another: start with slot = 0 and
// call until nullptr comes back. Inline, as every look-up by key takes it.
inline tbl_entry index_next_with_hash(const KeyIndex& index, uint32_t hash,
                                      uint32_t* slot) {
  if (index.capacity == 0) return nullptr;
  const uint32_t mask = index.capacity - 1;
  const uint32_t* hashes = hashes_of(index.block);
  tbl_entry* entries = entries_of(index.block, index.capacity);
  for (uint32_t at = (home_of(hash, index.capacity) + *slot) & mask;
       entries[at] != nullptr; at = (at + 1) & mask) {
    ++*slot;
    if (hashes[at] == hash) return entries[at];
  }
  return nullptr;
}

// false when the array had to grow and memory ran out; the index is then as
// it was.
bool index_add(KeyIndex& index, tbl_entry e, uint32_t hash);
void index_remove(KeyIndex& index, tbl_entry e, uint32_t hash);
void index_free(KeyIndex& index);

}  // namespace tbl_impl
