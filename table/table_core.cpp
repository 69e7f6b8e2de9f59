/*
 * Moves fields between callers' argument lists, the library's shared staging buffers and table
 * entries. Packing a key leaves its bytes, length, bucket and hash in the library state, and
 * packing a value leaves its bytes and length there. The next packing of the same kind overwrites
 * them, so they must be used before that. The packing functions only return a code, while fetching
 * and setting report their failures through fail.
 */
#include "table/table_core.h"

#include <cstring>

#include "table/entry_record.h"
#include "table/field_types.h"
#include "table/handle_block.h"
#include "table/positions.h"

namespace tbl_impl {

namespace {

// Reads the staged key, so the buffer and key_length must be set first. The mask keeps the low
// bits of the sum: with a mask of 31, a sum of 100 gives bucket 4.
void place_key(LibraryState& lib, const Layout& layout) {
  const KeySums sums = key_sums(key_buffer(), lib.key_length);
  lib.bucket = static_cast<uint16_t>(sums.sum & layout.mask);
  lib.hash = sums.hash;
}

}  // namespace

int16_t pack_key(const Layout& layout, const tbl_field* args) {
  LibraryState& lib = library();
  // A key of one text, the common case, packed as pack_fields packs it
  // without its steps for every other kind of field.
  if (layout.key_codes[0] == kTblText && layout.key_codes[1] == 0 &&
      args[0].is_address && args[0].address != nullptr) {
    // A null address or a number does not get here: pack_fields handles those arguments.
    const auto* text = static_cast<const char*>(args[0].address);
    const size_t longest = lib.key_buffer_size - 1;
    // The scan stops at the limit, so an overlong text is never read to its end. With a 200-byte
    // buffer, 198 characters and the terminator make 199 and fit; 199 characters make 200 and are
    // refused.
    const size_t length = strnlen(text, longest) + 1;
    if (length > longest) return TEKEYSIZE;
    std::memcpy(key_buffer(), text, length);
    lib.key_length = length;
  } else {
    int16_t code =
        pack_fields(layout.key_codes, args, layout.key_count(), key_buffer(),
                    lib.key_buffer_size, &lib.key_length);
    if (code != TEOK) return code;
  }
  place_key(lib, layout);
  return TEOK;
}

int16_t pack_value(const Layout& layout, const tbl_field* args) {
  LibraryState& lib = library();
  return pack_fields(layout.value_codes, args, layout.value_count(),
                     value_buffer(), lib.value_buffer_size, &lib.value_length);
}

int fetch_entry(const Layout& layout, tbl_entry e, tbl_core::Fetch what,
                const tbl_field* dests, size_t count) {
  using tbl_core::Fetch;
  size_t keys = what == Fetch::kValues ? 0 : layout.key_count();
  size_t values = what == Fetch::kKeys ? 0 : layout.value_count();
  // Both checks come before the first copy, so a refused call leaves every destination untouched.
  if (count != keys + values) return fail(TEMKEYVAL);
  for (size_t i = 0; i < count; ++i) {
    if (!dests[i].is_address) return fail(TEDATATYPE);
  }
  fetch_fields(layout.key_codes, keys, key_of(layout, e), dests);
  fetch_fields(layout.value_codes, values, value_of(layout, e), dests + keys);
  return 1;
}

int set_entry_value(const Layout& layout, tbl_entry e, const tbl_field* vals,
                    size_t count) {
  if (count != layout.value_count()) return fail(TEMKEYVAL);
  int16_t code = pack_value(layout, vals);
  if (code != TEOK) return fail(code);
  size_t length = library().value_length;
  if (!layout.variable_value()) {
    // A fixed value is overwritten in place, so addresses already handed out for it stay valid.
    std::memcpy(value_of(layout, e), value_buffer(), length);
    return 1;
  }
  void* block = new_value_block(value_buffer(), length);
  if (block == nullptr) return fail(TEMEM);
  // The swap hands back the old block, which is freed only once the entry holds the new one.
  // Addresses into the old value end here.
  tbl_free_handle(swap_value_block(e, block, length));
  return 1;
}

}  // namespace tbl_impl
