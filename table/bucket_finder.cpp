/*
 * Keeps entries and 32-bit key prints in two parallel arrays sharing one block, so an index means
 * the same entry in both. Insertion appends, doubling a full block; removal moves the last pair
 * into the gap, so order is not kept. Pointers from finder_prints and finder_entries go stale once
 * an insertion grows the block or finder_free releases it.
 */
#include "table/bucket_finder.h"

#include <cstring>

#include "table/handle_block.h"

namespace tbl_impl {
namespace {

constexpr uint32_t kFirstCapacity = 4;

uint32_t* prints_of(void* block) { return data_of<uint32_t>(block); }

// The entries start after capacity prints, not size prints: with capacity 4 they begin 16 bytes
// in. The capacity must be the one the block was allocated for.
tbl_entry* entries_of(void* block, uint32_t capacity) {
  return reinterpret_cast<tbl_entry*>(data_of<uint32_t>(block) + capacity);
}

}  // namespace

// In keys longer than 16 bytes the middle bytes do not count, so equal prints do not prove equal
// keys. A 12-byte key gives bytes 0-7 and 4-11; a 3-byte key gives the same three bytes twice.
uint32_t key_print(const uint8_t* key, size_t length) {
  uint64_t head = 0, tail = 0;
  size_t n = length < sizeof head ? length : sizeof head;
  std::memcpy(&head, key, n);
  std::memcpy(&tail, key + length - n, n);
  uint64_t x = head * 0x9E3779B97F4A7C15u ^ tail * 0xC2B2AE3D27D4EB4Fu ^ length;
  return static_cast<uint32_t>(x >> 32) ^ static_cast<uint32_t>(x);
}

const uint32_t* finder_prints(const BucketFinder& f) {
  return f.block == nullptr ? nullptr : prints_of(f.block);
}

tbl_entry* finder_entries(const BucketFinder& f) {
  return f.block == nullptr ? nullptr : entries_of(f.block, f.capacity);
}

bool finder_add(BucketFinder& f, tbl_entry e, uint32_t print) {
  if (f.size == f.capacity) {
    uint32_t capacity = f.capacity == 0 ? kFirstCapacity : f.capacity * 2;
    void* block =
        tbl_alloc_handle(capacity * (sizeof(uint32_t) + sizeof(tbl_entry)));
    if (block == nullptr) return false;
    // The entries' offset moves with the capacity, so the two arrays are copied separately.
    if (f.size > 0) {
      std::memcpy(prints_of(block), finder_prints(f),
                  f.size * sizeof(uint32_t));
      std::memcpy(entries_of(block, capacity), finder_entries(f),
                  f.size * sizeof(tbl_entry));
    }
    tbl_free_handle(f.block);
    f.block = block;
    f.capacity = capacity;
  }
  prints_of(f.block)[f.size] = print;
  entries_of(f.block, f.capacity)[f.size] = e;
  ++f.size;
  return true;
}

// Searches from the end, where the newest entries sit: tbl_destroy empties
// each chain from its head, the newest entry, and so finds it at once.
void finder_remove(BucketFinder& f, tbl_entry e) {
  uint32_t* prints = prints_of(f.block);
  tbl_entry* entries = entries_of(f.block, f.capacity);
  for (uint32_t i = f.size; i-- > 0;) {
    if (entries[i] == e) {
      --f.size;
      prints[i] = prints[f.size];
      entries[i] = entries[f.size];
      return;
    }
  }
}

void finder_free(BucketFinder& f) {
  tbl_free_handle(f.block);
  f = BucketFinder{};
}

}  // namespace tbl_impl
