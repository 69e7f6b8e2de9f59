/*
 * Holds the state that the table operations share. load makes a table and its layout current, and
 * fail records a code and may pass it to the handler. tbl_init replaces the handler and the
 * staging buffers but not the current table or the layouts, so it can be called again while tables
 * exist.
 */
#include "table/library_state.h"

#include "table/handle_block.h"

int16_t tbl_errno = TEOK;

namespace tbl_impl {
namespace {

LibraryState state;

constexpr int16_t kDefaultBufferSize = 200;

size_t buffer_size(int16_t requested) {
  return static_cast<size_t>(requested <= 0 ? kDefaultBufferSize : requested);
}

}  // namespace

LibraryState& library() { return state; }

int fail(int16_t code, int16_t tolerated) {
  // Set before the handler runs, which can therefore read it, and set for the quiet codes too.
  tbl_errno = code;
  bool quiet = code == tolerated || code == TEEOT || code == TEBOT;
  if (!quiet && state.handler != nullptr) state.handler(code);
  return 0;
}

TableData* load(tbl_handle t) {
  if (t == nullptr) return nullptr;
  state.table = t;
  TableData* td = data_of<TableData>(t);
  load_layout(td->layout);
  return td;
}

uint8_t* key_buffer() { return data_of<uint8_t>(state.key_buffer); }
uint8_t* value_buffer() { return data_of<uint8_t>(state.value_buffer); }

}  // namespace tbl_impl

using tbl_impl::state;

int tbl_init(int16_t key_buffer_size, int16_t value_buffer_size,
             tbl_error_handler_fn handler) {
  // Installed before the allocations, so a TEMEM below already goes to the new handler.
  state.handler = handler;
  // The layout list is left alone: on a repeated call it still describes
  // the tables that exist.
  size_t key_size = tbl_impl::buffer_size(key_buffer_size);
  size_t value_size = tbl_impl::buffer_size(value_buffer_size);
  void* keys = tbl_alloc_handle(key_size);
  void* values = keys == nullptr ? nullptr : tbl_alloc_handle(value_size);
  if (values == nullptr) {
    tbl_free_handle(keys);
    return tbl_impl::fail(TEMEM);
  }
  // The old buffers are freed once both new ones exist, so a failed call leaves them in use.
  tbl_free_handle(state.key_buffer);
  tbl_free_handle(state.value_buffer);
  state.key_buffer = keys;
  state.key_buffer_size = key_size;
  state.value_buffer = values;
  state.value_buffer_size = value_size;
  state.initialised = true;
  return 1;
}

int tbl_set_handler(tbl_error_handler_fn handler) {
  // A first call also allocates default buffers and can thus return 0; the handler stays installed
  // even then.
  if (!state.initialised) return tbl_init(0, 0, handler);
  state.handler = handler;
  return 1;
}
