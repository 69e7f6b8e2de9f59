// Field type codes: their widths, their packed forms, the list sizes they
// add up to, and the order in which sorting compares them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "table/table.h"

namespace tbl_impl {

// Address-like values keep a whole pointer.
constexpr size_t kAddressWidth = sizeof(void*);

// TEOK for a code a table may declare, else TEFLOAT or TEDATATYPE.
int16_t check_code(int16_t code);
// Stored width of a fixed-width field; 0 for a text or a counted block.
size_t field_width(int16_t code);
// Length of the field's shortest packed form: its width, or the length of
// the empty text or empty counted block.
size_t shortest_length(int16_t code);
// The size of a field list after one more field: fixed fields add their
// width, a text or counted field turns the size negative (variable) and adds
// the length of its empty form, and a fixed field after a variable one
// subtracts its width. The magnitude is the smallest packed length.
int16_t add_field_size(int16_t size, int16_t code);

// Length of the stored field that starts at `stored`.
size_t stored_length(int16_t code, const uint8_t* stored);

// Packs one argument per code into buf, one field after another. A field
// that would bring the length to `size` or beyond gives TEKEYSIZE; an
// argument of the wrong kind (an address for a number or the reverse) gives
// TEDATATYPE. On TEOK *length is the packed length.
int16_t pack_fields(const int16_t* codes, const tbl_field* args, size_t count,
                    uint8_t* buf, size_t size, size_t* length);

// Copies each stored field to its destination (a null one skips the field)
// and returns the address past the last field read.
const uint8_t* fetch_fields(const int16_t* codes, size_t count,
                            const uint8_t* stored, const tbl_field* dests);

// Compares two packed lists field by field; the first unequal field
// decides. Negative, 0 or positive.
int compare_fields(const int16_t* codes, size_t count, const uint8_t* a,
                   const uint8_t* b);

}  // namespace tbl_impl
