/*
 * Builds, finds and frees table records, whose field offsets are computed from the Layout.
 * add_entry takes the key, its length, bucket and hash from shared library state, so the key must
 * be the last one packed. A record is reachable both through its bucket chain and through the
 * index; add_entry and unlink_entry change both together with the count.
 */
#include "table/entry_record.h"

#include <cstring>

#include "table/handle_block.h"
#include "table/positions.h"

namespace tbl_impl {
namespace {

constexpr size_t kLinkSize = sizeof(tbl_entry);
constexpr size_t kValueLengthAt = kLinkSize;
// The two-byte value length takes a whole pointer's room, which keeps the block handle aligned:
// with 8-byte pointers the two offsets are 8 and 16.
constexpr size_t kValueBlockAt = kValueLengthAt + sizeof(void*);
constexpr size_t kValueAlignment = 8;

uint8_t* fields(tbl_entry e) { return data_of<uint8_t>(e); }

size_t key_length_at(const Layout& layout) {
  return layout.variable_value() ? kValueBlockAt + sizeof(void*) : kLinkSize;
}

// With 8-byte pointers the key starts at 8 when key and value are fixed, at 10 when only the key
// varies, at 24 when only the value varies and at 26 when both do.
size_t key_at(const Layout& layout) {
  return key_length_at(layout) + (layout.variable_key() ? sizeof(uint16_t) : 0);
}

// Where a fixed value starts after a key of the given length.
size_t fixed_value_at(const Layout& layout, size_t key_length) {
  size_t at = key_at(layout) + key_length;
  if (layout.value_size == 0) return at;
  // Rounds up to a multiple of 8: a key ending at 13 puts the value at 16, and one ending at 16
  // leaves it there.
  return (at + kValueAlignment - 1) / kValueAlignment * kValueAlignment;
}

uint16_t read_u16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void write_u16(uint8_t* p, size_t v) {
  uint16_t word = static_cast<uint16_t>(v);
  std::memcpy(p, &word, sizeof word);
}

void*& value_block(tbl_entry e) {
  return *reinterpret_cast<void**>(fields(e) + kValueBlockAt);
}

}  // namespace

tbl_entry& next_entry(tbl_entry e) {
  return *reinterpret_cast<tbl_entry*>(fields(e));
}

size_t key_length(const Layout& layout, tbl_entry e) {
  if (!layout.variable_key()) return static_cast<size_t>(layout.key_size);
  return read_u16(fields(e) + key_length_at(layout));
}

const uint8_t* key_of(const Layout& layout, tbl_entry e) {
  return fields(e) + key_at(layout);
}

uint8_t* value_of(const Layout& layout, tbl_entry e) {
  if (layout.variable_value()) return data_of<uint8_t>(value_block(e));
  return fields(e) + fixed_value_at(layout, key_length(layout, e));
}

uint16_t bucket_of(const Layout& layout, const uint8_t* key, size_t length) {
  return static_cast<uint16_t>(key_sums(key, length).sum & layout.mask);
}

tbl_entry entry_with_key(TableData* td, const Layout& layout,
                         const uint8_t* key, size_t length, uint32_t hash) {
  uint32_t slot = 0;
  while (tbl_entry e = index_next_with_hash(td->index, hash, &slot)) {
    // Different keys can share a hash, so the key itself decides; testing the length first keeps
    // memcmp within the stored key.
    if (key_length(layout, e) == length &&
        std::memcmp(key_of(layout, e), key, length) == 0) {
      return e;
    }
  }
  return nullptr;
}

// Returns the address of the pointer that leads to e, either the bucket head or the previous
// entry's link, so unlink_entry needs no special case for the head. The bucket comes from e's own
// key, so e must still be a live record.
tbl_entry* link_of(TableData* td, const Layout& layout, tbl_entry e) {
  uint16_t bucket = bucket_of(layout, key_of(layout, e), key_length(layout, e));
  for (tbl_entry* link = &td->buckets()[bucket]; *link != nullptr;
       link = &next_entry(*link)) {
    if (*link == e) return link;
  }
  return nullptr;
}

tbl_entry add_entry(TableData* td, const Layout& layout) {
  drop_array(td);
  LibraryState& lib = library();
  size_t size = layout.variable_value()
                    ? key_at(layout) + lib.key_length
                    : fixed_value_at(layout, lib.key_length) +
                          static_cast<size_t>(layout.value_size);
  auto e = static_cast<tbl_entry>(tbl_alloc_handle(size));
  if (e == nullptr) return nullptr;
  std::memset(fields(e), 0, size);
  if (layout.variable_key()) {
    write_u16(fields(e) + key_length_at(layout), lib.key_length);
  }
  std::memcpy(fields(e) + key_at(layout), key_buffer(), lib.key_length);
  // Indexing can fail, so it comes before linking: at this point the chain and the count are
  // untouched and freeing the record is enough.
  if (!index_add(td->index, e, lib.hash)) {
    tbl_free_handle(e);
    return nullptr;
  }
  tbl_entry& head = td->buckets()[lib.bucket];
  next_entry(e) = head;
  head = e;
  ++td->count;
  return e;
}

void* new_value_block(const uint8_t* bytes, size_t length) {
  void* block = tbl_alloc_handle(length);
  if (block == nullptr) return nullptr;
  if (bytes == nullptr) {
    std::memset(data_of<uint8_t>(block), 0, length);
  } else {
    std::memcpy(data_of<uint8_t>(block), bytes, length);
  }
  return block;
}

void* swap_value_block(tbl_entry e, void* block, size_t length) {
  void* old = value_block(e);
  value_block(e) = block;
  write_u16(fields(e) + kValueLengthAt, length);
  return old;
}

namespace {

void free_entry(const Layout& layout, tbl_entry e) {
  if (layout.variable_value()) tbl_free_handle(swap_value_block(e, nullptr, 0));
  tbl_free_handle(e);
}

}  // namespace

void unlink_entry(TableData* td, const Layout& layout, tbl_entry* link) {
  tbl_entry e = *link;
  *link = next_entry(e);
  // The hash is computed from the key inside the record, so this has to come before free_entry.
  index_remove(td->index, e,
               key_hash(key_of(layout, e), key_length(layout, e)));
  free_entry(layout, e);
  --td->count;
}

void free_entries(TableData* td, const Layout& layout) {
  for (size_t b = 0; b <= static_cast<size_t>(layout.mask); ++b) {
    tbl_entry e = td->buckets()[b];
    while (e != nullptr) {
      // The link lives in the record about to be freed, so it is read first.
      tbl_entry next = next_entry(e);
      free_entry(layout, e);
      e = next;
    }
  }
}

}  // namespace tbl_impl
