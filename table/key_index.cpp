#include "table/key_index.h"

#include "table/handle_block.h"

namespace tbl_impl {
namespace {

// Room for this many entries before the first growth.
constexpr uint32_t kFirstCapacity = 8;

// Places e in the first free slot from its home on; there is one.
void place(void* block, uint32_t capacity, tbl_entry e, uint32_t hash) {
  tbl_entry* entries = entries_of(block, capacity);
  uint32_t at = home_of(hash, capacity);
  while (entries[at] != nullptr) at = (at + 1) & (capacity - 1);
  entries[at] = e;
  hashes_of(block)[at] = hash;
}

// At most half the slots are used, so that probe runs stay short.
bool grow(KeyIndex& index) {
  uint32_t capacity = index.capacity == 0 ? kFirstCapacity : index.capacity * 2;
  void* block =
      tbl_alloc_handle(capacity * (sizeof(uint32_t) + sizeof(tbl_entry)));
  if (block == nullptr) return false;
  tbl_entry* entries = entries_of(block, capacity);
  for (uint32_t i = 0; i < capacity; ++i) entries[i] = nullptr;
  for (uint32_t i = 0; i < index.capacity; ++i) {
    tbl_entry e = entries_of(index.block, index.capacity)[i];
    if (e != nullptr) place(block, capacity, e, hashes_of(index.block)[i]);
  }
  tbl_free_handle(index.block);
  index.block = block;
  index.capacity = capacity;
  return true;
}

}  // namespace

bool index_add(KeyIndex& index, tbl_entry e, uint32_t hash) {
  if ((index.size + 1) * 2 > index.capacity && !grow(index)) return false;
  place(index.block, index.capacity, e, hash);
  ++index.size;
  return true;
}

// Backward-shift deletion: the entries after the freed slot that would no
// longer be reached from their home move into it, so no probe run is ever
// broken and no slot is left marked as deleted.
void index_remove(KeyIndex& index, tbl_entry e, uint32_t hash) {
  if (index.capacity == 0) return;
  const uint32_t mask = index.capacity - 1;
  uint32_t* hashes = hashes_of(index.block);
  tbl_entry* entries = entries_of(index.block, index.capacity);
  uint32_t hole = home_of(hash, index.capacity);
  while (entries[hole] != e) {
    if (entries[hole] == nullptr) return;
    hole = (hole + 1) & mask;
  }
  for (uint32_t at = (hole + 1) & mask; entries[at] != nullptr;
       at = (at + 1) & mask) {
    uint32_t home = home_of(hashes[at], index.capacity);
    // The entry may move to the hole when its home does not lie in the
    // cyclic range (hole, at].
    bool reachable_without_hole =
        hole < at ? (home > hole && home <= at) : (home > hole || home <= at);
    if (reachable_without_hole) continue;
    entries[hole] = entries[at];
    hashes[hole] = hashes[at];
    hole = at;
  }
  entries[hole] = nullptr;
  --index.size;
}

void index_free(KeyIndex& index) {
  tbl_free_handle(index.block);
  index = KeyIndex{};
}

}  // namespace tbl_impl
