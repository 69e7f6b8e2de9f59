/*
 * Begins each malloc block with a pointer to its own data area, and keeps two file-wide counters:
 * one that can make allocations fail on demand, one of the blocks still alive.
 */
#include "table/handle_block.h"

#include <cstdlib>

namespace {

// The data area starts after the reference, padded so that it is aligned
// for any scalar.
constexpr size_t kHeader = alignof(std::max_align_t) > sizeof(void*)
                               ? alignof(std::max_align_t)
                               : sizeof(void*);

// Negative sets no limit; at 0 each allocation fails.
long allocations_left = -1;
long live_blocks = 0;

}  // namespace

void* tbl_alloc_handle(size_t n) {
  if (allocations_left == 0) return nullptr;
  void* block = std::malloc(kHeader + n);
  if (block == nullptr) return nullptr;
  // Reached only after malloc succeeded, so a real failure uses up none of the allowance.
  if (allocations_left > 0) --allocations_left;
  ++live_blocks;
  *static_cast<void**>(block) = static_cast<char*>(block) + kHeader;
  return block;
}

void tbl_free_handle(void* handle) {
  if (handle == nullptr) return;
  --live_blocks;
  std::free(handle);
}

void tbl_fail_allocations_after(long successes) {
  allocations_left = successes < 0 ? -1 : successes;
}

long tbl_live_blocks() { return live_blocks; }
