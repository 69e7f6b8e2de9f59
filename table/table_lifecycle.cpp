// Creating, destroying and counting tables.
#include "table/entry_record.h"
#include "table/handle_block.h"
#include "table/library_state.h"
#include "table/positions.h"

using namespace tbl_impl;

// Builds a table in two allocations, the handle block and the shared layout record. The handle is
// returned only once both exist, and it is then the loaded table.
tbl_handle tbl_core::create(int16_t size_hint, const int16_t* words,
                            size_t count) {
  if (!library().initialised && !tbl_init(0, 0, nullptr)) return nullptr;
  Layout layout;
  int16_t code = describe_layout(size_hint, words, count, &layout);
  if (code != TEOK) {
    fail(code);
    return nullptr;
  }
  // The bucket heads lie in the same block, behind TableData: a mask of 7 gives 8 heads.
  size_t buckets = static_cast<size_t>(layout.mask) + 1;
  auto t = static_cast<tbl_handle>(
      tbl_alloc_handle(sizeof(TableData) + buckets * sizeof(tbl_entry)));
  if (t == nullptr) {
    fail(TEMEM);
    return nullptr;
  }
  void* record = share_layout(layout);
  if (record == nullptr) {
    // Nothing else refers to the handle block yet, so it has to be freed here.
    tbl_free_handle(t);
    fail(TEMEM);
    return nullptr;
  }
  TableData* td = data_of<TableData>(t);
  td->count = 0;
  td->layout = record;
  td->array = nullptr;
  td->index = KeyIndex{};
  for (size_t b = 0; b < buckets; ++b) td->buckets()[b] = nullptr;
  load(t);
  return t;
}

int tbl_destroy(tbl_handle t) {
  TableData* td = load(t);
  if (td == nullptr) return fail(TENOENT);
  const Layout& layout = loaded_layout();
  drop_array(td);
  // The index goes first and whole: taking each entry out of it would
  // only keep up a table that is going.
  index_free(td->index);
  // Entries are freed with the help of the layout, so its record is released only afterwards.
  free_entries(td, layout);
  release_layout(td->layout);
  LibraryState& lib = library();
  // Clears the loaded table and entry, which would otherwise point into freed memory.
  lib.table = nullptr;
  lib.entry = nullptr;
  tbl_free_handle(t);
  return 1;
}

uint32_t tbl_count(tbl_handle t) {
  TableData* td = load(t);
  if (td == nullptr) return static_cast<uint32_t>(fail(TENOENT));
  // Zero is a valid count, so tbl_errno is reset to show success.
  tbl_errno = TEOK;
  return td->count;
}
