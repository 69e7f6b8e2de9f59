// Steps shared by the keyed and the positional operations.
#pragma once

#include <cstddef>

#include "table/layout.h"
#include "table/library_state.h"

namespace tbl_impl {

// Packs the key arguments into the key staging buffer and computes its
// bucket and hash; TEOK or the code of the failure.
int16_t pack_key(const Layout& layout, const tbl_field* args);
// Packs the value arguments into the value staging buffer.
int16_t pack_value(const Layout& layout, const tbl_field* args);

// Copies the entry's key fields, value fields or both (keys first) to one
// destination per field; TEMKEYVAL (reported) for a wrong count.
int fetch_entry(const Layout& layout, tbl_entry e, tbl_core::Fetch what,
                const tbl_field* dests, size_t count);
// Replaces the entry's value. A variable value gets its new block before the
// old one is freed, so a failure leaves the old value.
int set_entry_value(const Layout& layout, tbl_entry e, const tbl_field* vals,
                    size_t count);

}  // namespace tbl_impl
