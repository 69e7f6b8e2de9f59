// Handle blocks: every block the library allocates begins with a reference
// to its own data area, and the library hands out and stores the address of
// that reference. Blocks never move.
#pragma once

#include <cstddef>

// Allocates a block with n bytes of data; nullptr when memory runs out.
void* tbl_alloc_handle(size_t n);
// Frees a block from tbl_alloc_handle; nullptr is ignored.
void tbl_free_handle(void* handle);

// Lets the next `successes` allocations succeed and fails every later one,
// until called with a negative count (the default: none fails). For tests of
// the out-of-memory paths.
void tbl_fail_allocations_after(long successes);
// Blocks allocated and not yet freed.
long tbl_live_blocks();

namespace tbl_impl {

template <class T>
T* data_of(const void* handle) {
  return static_cast<T*>(*static_cast<void* const*>(handle));
}

}  // namespace tbl_impl
