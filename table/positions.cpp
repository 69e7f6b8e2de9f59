/*
 * Walks a table in either direction over an array of entry references copied from its bucket
 * chains. tbl_rewind and tbl_to_end build the array if there is none and park the position just
 * outside it; step then moves to the next filled slot. Running off an end drops the array, except
 * in the _keep variants, and a step without an array fails with TENOARRAY.
 */
#include "table/positions.h"

#include "table/entry_record.h"
#include "table/handle_block.h"

namespace tbl_impl {

PositionArray* array_of(TableData* td) {
  return td->array == nullptr ? nullptr : data_of<PositionArray>(td->array);
}

// Needs the table's layout loaded and td->count equal to the number of chained entries, since the
// count sizes the block while the loop follows the chains. The old array goes first, so a failed
// allocation leaves td->array null.
bool build_array(TableData* td) {
  drop_array(td);
  void* handle =
      tbl_alloc_handle(sizeof(PositionArray) + td->count * sizeof(tbl_entry));
  if (handle == nullptr) return false;
  auto* array = data_of<PositionArray>(handle);
  array->slots = td->count;
  array->current = TBL_NO_POSITION;
  const Layout& layout = loaded_layout();
  tbl_entry* slot = array->slot();
  for (size_t b = 0; b <= static_cast<size_t>(layout.mask); ++b) {
    for (tbl_entry e = td->buckets()[b]; e != nullptr; e = next_entry(e)) {
      *slot++ = e;
    }
  }
  td->array = handle;
  return true;
}

void drop_array(TableData* td) {
  tbl_free_handle(td->array);
  td->array = nullptr;
}

}  // namespace tbl_impl

using namespace tbl_impl;

namespace {

// Loads the table and gives its position array, reporting TENOENT or
// TENOARRAY (unless tolerated).
PositionArray* loaded_array(tbl_handle t, TableData** td,
                            int16_t tolerated = TEOK) {
  *td = load(t);
  if (*td == nullptr) {
    fail(TENOENT);
    return nullptr;
  }
  PositionArray* array = array_of(*td);
  if (array == nullptr) fail(TENOARRAY, tolerated);
  return array;
}

// tbl_rewind and tbl_to_end: the array as it stands, or a new one.
PositionArray* array_for_walk(tbl_handle t) {
  TableData* td = load(t);
  if (td == nullptr) {
    fail(TENOENT);
    return nullptr;
  }
  if (td->array == nullptr && !build_array(td)) {
    fail(TEMEM);
    return nullptr;
  }
  return array_of(td);
}

int step(tbl_handle t, bool forward, bool keep) {
  TableData* td = nullptr;
  PositionArray* array = loaded_array(t, &td);
  if (array == nullptr) return 0;
  const tbl_pos slots = array->slots;
  tbl_pos& pos = array->current;
  // TBL_NO_POSITION acts as one before slot 0 by unsigned wrap-around: adding 1 gives 0, and 0
  // minus 1 gives it back. Going forward it must be told apart from a position past the end; going
  // backward it is simply greater than slots.
  if (forward ? pos != TBL_NO_POSITION && pos >= slots : pos > slots) {
    // Already past the end, or before the start.
  } else {
    for (;;) {
      pos = forward ? pos + 1 : pos - 1;
      // Ends both directions: with 5 slots, forward stops at 5, and backward stops when 0 wraps to
      // a huge value.
      if (pos >= slots) break;
      if (array->slot()[pos] != nullptr) return 1;
    }
  }
  // pos refers into the array's block and must not be used after this.
  if (!keep) drop_array(td);
  return fail(forward ? TEEOT : TEBOT);
}

}  // namespace

int tbl_rewind(tbl_handle t) {
  PositionArray* array = array_for_walk(t);
  if (array == nullptr) return 0;
  array->current = TBL_NO_POSITION;
  return 1;
}

int tbl_to_end(tbl_handle t) {
  PositionArray* array = array_for_walk(t);
  if (array == nullptr) return 0;
  // One past the last slot, so the first step back lands on slots - 1.
  array->current = array->slots;
  return 1;
}

int tbl_next(tbl_handle t) { return step(t, true, false); }
int tbl_next_keep(tbl_handle t) { return step(t, true, true); }
int tbl_prev(tbl_handle t) { return step(t, false, false); }
int tbl_prev_keep(tbl_handle t) { return step(t, false, true); }

int tbl_build_array(tbl_handle t) {
  TableData* td = load(t);
  if (td == nullptr) return fail(TENOENT);
  return build_array(td) ? 1 : fail(TEMEM);
}

int tbl_drop_array(tbl_handle t) {
  TableData* td = load(t);
  if (td == nullptr) return fail(TENOENT);
  drop_array(td);
  return 1;
}

int tbl_has_array(tbl_handle t) {
  TableData* td = nullptr;
  // A missing array is an answer here: the handler stays silent, though tbl_errno becomes
  // TENOARRAY.
  return loaded_array(t, &td, TENOARRAY) != nullptr ? 1 : 0;
}

uint32_t tbl_array_size(tbl_handle t) {
  TableData* td = load(t);
  if (td == nullptr) return static_cast<uint32_t>(fail(TENOENT));
  // The array of an empty table has 0 slots, the same value as a failure; clearing tbl_errno lets
  // the caller tell them apart.
  tbl_errno = TEOK;
  PositionArray* array = array_of(td);
  if (array == nullptr) return static_cast<uint32_t>(fail(TENOARRAY));
  return array->slots;
}
