// Entry records and their bucket chains. An entry's fields, in order: the
// link to the next entry of its chain; for a variable value the value length
// and the value block; for a variable key the key length; the packed key;
// for a fixed value the packed value, starting on an 8-byte boundary when
// there is one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "table/layout.h"
#include "table/library_state.h"

namespace tbl_impl {

tbl_entry& next_entry(tbl_entry e);
size_t key_length(const Layout& layout, tbl_entry e);
const uint8_t* key_of(const Layout& layout, tbl_entry e);
uint8_t* value_of(const Layout& layout, tbl_entry e);

// The byte sum of a packed key, in 16-bit arithmetic, masked to a bucket.
uint16_t bucket_of(const Layout& layout, const uint8_t* key, size_t length);

// The entry whose key is the packed one, of the given key_hash; nullptr
// when there is none.
tbl_entry entry_with_key(TableData* td, const Layout& layout,
                         const uint8_t* key, size_t length, uint32_t hash);
// The link that holds the given entry in its bucket's chain; nullptr when
// the entry is not in this table.
tbl_entry* link_of(TableData* td, const Layout& layout, tbl_entry e);

// Adds a record for the last packed key (its bucket and hash as packed) at the
// front of its chain, with a zeroed fixed value or no value block yet. Drops
// the position array first; nullptr when memory runs out.
tbl_entry add_entry(TableData* td, const Layout& layout);
// A value block holding the bytes, or zeros for nullptr; nullptr when
// memory runs out.
void* new_value_block(const uint8_t* bytes, size_t length);
// Installs a value block (or none) of the given length in a variable-value
// entry and returns the block it held, now the caller's.
void* swap_value_block(tbl_entry e, void* block, size_t length);
// Takes the entry held by the link out of its chain and frees it with its
// value block; the entry count goes down by 1.
void unlink_entry(TableData* td, const Layout& layout, tbl_entry* link);
// Frees every entry of the table with its value block, and nothing else:
// the chains, the index and the count are left as they were, for a table
// that goes itself.
void free_entries(TableData* td, const Layout& layout);

}  // namespace tbl_impl
