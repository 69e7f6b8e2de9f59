// A lookup aid beside each bucket chain: the chain's entries in one packed
// array with a 32-bit print of each key. A table never grows its buckets,
// so chains grow long; scanning the prints finds an entry without chasing
// the chain through memory. The chains stay the record of the table (its
// walking order, front insertion); a finder only answers which entry has a
// key. Its arrays live in handle blocks, grown on insertion only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "table/table.h"

namespace tbl_impl {

struct BucketFinder {
  uint32_t size;
  uint32_t capacity;
  void* block;  // prints[capacity], then entries[capacity]
};

// A print of a packed key from its length and its first and last bytes.
uint32_t key_print(const uint8_t* key, size_t length);

const uint32_t* finder_prints(const BucketFinder& f);
tbl_entry* finder_entries(const BucketFinder& f);

// false when the array had to grow and memory ran out.
bool finder_add(BucketFinder& f, tbl_entry e, uint32_t print);
void finder_remove(BucketFinder& f, tbl_entry e);
void finder_free(BucketFinder& f);

}  // namespace tbl_impl
