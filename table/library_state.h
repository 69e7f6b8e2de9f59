// The one set of state that every table operation shares: the handler and
// tbl_errno, the staging buffers with the last packed key and value, and the
// current table and entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "table/key_index.h"
#include "table/layout.h"
#include "table/table.h"

struct tbl_table {
  void* data;  // the block's reference to its TableData
};

struct tbl_entry_record {
  void* data;  // the block's reference to the entry's fields
};

namespace tbl_impl {

struct TableData {
  uint32_t count;
  void* layout;           // the shared layout record
  void* array;            // the position array, or nullptr
  KeyIndex index;
  // The heads of mask + 1 bucket chains follow.
  tbl_entry* buckets() { return reinterpret_cast<tbl_entry*>(this + 1); }
};

struct LibraryState {
  bool initialised = false;
  tbl_error_handler_fn handler = nullptr;
  void* key_buffer = nullptr;  // handle blocks of the staging buffers
  size_t key_buffer_size = 0;
  void* value_buffer = nullptr;
  size_t value_buffer_size = 0;
  size_t key_length = 0;  // of the last packed key
  size_t value_length = 0;
  uint16_t bucket = 0;  // of the last packed key
  uint32_t hash = 0;    // the last packed key's key_hash
  tbl_handle table = nullptr;
  tbl_entry entry = nullptr;
  tbl_pos position = TBL_NO_POSITION;  // last accessed slot
};

LibraryState& library();

// Sets tbl_errno to the code and calls the handler unless the code is the
// tolerated one, TEEOT or TEBOT. Returns 0, so that a failing operation can
// end with `return fail(code)`.
int fail(int16_t code, int16_t tolerated = TEOK);

// Makes the table current and loads its layout (then loaded_layout()
// gives it); nullptr for a null handle (nothing reported: the caller
// decides).
TableData* load(tbl_handle t);

uint8_t* key_buffer();
uint8_t* value_buffer();

}  // namespace tbl_impl
