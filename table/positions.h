// The position array: a table's entries in walking order, built on demand
// and dropped rather than kept up to date. Emptied slots stay in place
// until the array is dropped.
#pragma once

#include <cstdint>

#include "table/library_state.h"

namespace tbl_impl {

struct PositionArray {
  uint32_t slots;
  tbl_pos current;  // TBL_NO_POSITION: before the first slot
  // `slots` entry references follow, nullptr for an emptied slot.
  tbl_entry* slot() { return reinterpret_cast<tbl_entry*>(this + 1); }
};

PositionArray* array_of(TableData* td);
// Builds the array anew: bucket by bucket, each chain from its head.
// false (and no array) when memory runs out.
bool build_array(TableData* td);
void drop_array(TableData* td);

}  // namespace tbl_impl
