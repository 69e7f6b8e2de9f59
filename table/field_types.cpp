/*
 * Turns typed arguments into packed bytes, copies them back out and orders two packed lists. The
 * field code steers every step: a positive code is a block of that many bytes, text and counted
 * fields carry their own length, and the rest are little-endian integers or pointer-wide values.
 * The packed bytes hold neither codes nor padding, so a list can be read or compared only with the
 * codes it was packed with, in the same order. Nothing is kept between calls.
 */
#include "table/field_types.h"

#include <cstring>

namespace tbl_impl {
namespace {

bool is_address_like(int16_t code) {
  return code == -10 || code == kTblAddress || code == -13 || code == -14;
}

// Address-like codes are not covered: pack_fields takes either a number or an address for them.
bool takes_address(int16_t code) {
  return code > 0 || code == kTblText || code == kTblCounted;
}

uint16_t read_u16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint64_t read_le(const uint8_t* p, size_t width) {
  uint64_t v = 0;
  // Starts at the highest byte, so the first byte ends lowest: 34 12 becomes 0x12, then 0x1234.
  for (size_t i = width; i-- > 0;) v = (v << 8) | p[i];
  return v;
}

// The bytes are laid out first and copied at once: compilers make the
// layout one store, where a loop over the width stays a loop.
void write_le(uint8_t* p, uint64_t v, size_t width) {
  // The width must not exceed 8, the size of this array. A smaller one keeps the low bytes: 0x1FF
  // at width 1 stores FF.
  const uint8_t bytes[8] = {
      static_cast<uint8_t>(v),       static_cast<uint8_t>(v >> 8),
      static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24),
      static_cast<uint8_t>(v >> 32), static_cast<uint8_t>(v >> 40),
      static_cast<uint8_t>(v >> 48), static_cast<uint8_t>(v >> 56)};
  std::memcpy(p, bytes, width);
}

int sign(long long d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

// The low 16 bits decide first and the whole value only breaks ties, so this is not numeric order:
// 0x20001 sorts before 0x10002, because 1 is less than 2.
int compare_address_like(uint64_t a, uint64_t b) {
  if (a == b) return 0;
  int low = sign(static_cast<long long>(a & 0xFFFF) -
                 static_cast<long long>(b & 0xFFFF));
  if (low != 0) return low;
  return a < b ? -1 : 1;
}

// Compares one field; *length gets the stored length of a's field, which is
// also b's whenever the fields compare equal.
int compare_field(int16_t code, const uint8_t* a, const uint8_t* b,
                  size_t* length) {
  if (code == kTblText) {
    size_t i = 0;
    while (a[i] == b[i] && a[i] != 0) ++i;
    *length = i + 1;
    // Bytes compare unsigned, and a text that is a prefix of the other sorts first, since its
    // terminator meets a larger byte.
    return sign(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  }
  if (code == kTblCounted) {
    uint16_t la = read_u16(a), lb = read_u16(b);
    *length = 2u + la;
    // Contents outrank length: "b" sorts after "ab", while "ab" sorts before "abc" only because
    // the shared two bytes tie.
    int common = std::memcmp(a + 2, b + 2, la < lb ? la : lb);
    if (common != 0) return sign(common);
    return sign(static_cast<int>(la) - static_cast<int>(lb));
  }
  size_t width = field_width(code);
  *length = width;
  // Blocks must leave here, as they can be wider than the 8 bytes read_le can hold.
  if (code > 0) return sign(std::memcmp(a, b, width));
  uint64_t va = read_le(a, width), vb = read_le(b, width);
  switch (code) {
    // The casts bring back the sign that read_le drops. The difference is taken in long long
    // because two 32-bit values can differ by more than an int holds; the narrower cases fit.
    case kTblInt32:
      return sign(static_cast<int32_t>(va) -
                  static_cast<long long>(static_cast<int32_t>(vb)));
    case kTblInt16:
    case -8:
      return sign(static_cast<int16_t>(va) - static_cast<int16_t>(vb));
    case kTblInt8:
      return sign(static_cast<int8_t>(va) - static_cast<int8_t>(vb));
    case kTblUint16:
      return sign(static_cast<long long>(va) - static_cast<long long>(vb));
    default:
      return compare_address_like(va, vb);
  }
}

}  // namespace

int16_t check_code(int16_t code) {
  if (code == kTblReal8 || code == kTblReal4) return TEFLOAT;
  if (code == kTblText || code == kTblCounted || field_width(code) > 0)
    return TEOK;
  return TEDATATYPE;
}

size_t field_width(int16_t code) {
  if (code > 0) return static_cast<size_t>(code);
  switch (code) {
    case kTblInt32:
      return 4;
    case kTblInt16:
    case -8:
    case kTblUint16:
      return 2;
    case kTblInt8:
      return 1;
    default:
      return is_address_like(code) ? kAddressWidth : 0;
  }
}

size_t shortest_length(int16_t code) {
  if (code == kTblText) return 1;
  if (code == kTblCounted) return 2;
  return field_width(code);
}

// A 16-bit field, a text and a 32-bit field take the size from 0 to 2, then -3, then -7: once
// negative, it stays so.
int16_t add_field_size(int16_t size, int16_t code) {
  int magnitude = size < 0 ? -size : size;
  int shortest = static_cast<int>(shortest_length(code));
  if (code == kTblText || code == kTblCounted) {
    return static_cast<int16_t>(-(magnitude + shortest));
  }
  return static_cast<int16_t>(size < 0 ? size - shortest : size + shortest);
}

size_t stored_length(int16_t code, const uint8_t* stored) {
  if (code == kTblText) {
    return std::strlen(reinterpret_cast<const char*>(stored)) + 1;
  }
  if (code == kTblCounted) return 2u + read_u16(stored);
  return field_width(code);
}

int16_t pack_fields(const int16_t* codes, const tbl_field* args, size_t count,
                    uint8_t* buf, size_t size, size_t* length) {
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) {
    const int16_t code = codes[i];
    const tbl_field& arg = args[i];
    if (!is_address_like(code) && arg.is_address != takes_address(code)) {
      return TEDATATYPE;
    }
    const auto* source = static_cast<const uint8_t*>(arg.address);
    size_t n = field_width(code);
    if (code == kTblText || code == kTblCounted) {
      // A null address stands for the empty form: a lone terminator or a
      // zero length word.
      n = source == nullptr ? shortest_length(code)
                            : stored_length(code, source);
    }
    // Tested before the field is written, so buf is never overrun. On failure the earlier fields
    // are already in buf and *length is left unset.
    if (at + n >= size) return TEKEYSIZE;
    if (is_address_like(code)) {
      uint64_t bits = arg.is_address ? reinterpret_cast<uintptr_t>(arg.address)
                                     : static_cast<uint64_t>(arg.number);
      write_le(buf + at, bits, n);
    } else if (!takes_address(code)) {
      write_le(buf + at, static_cast<uint64_t>(arg.number), n);
    } else if (source == nullptr) {
      // Zeros serve all three kinds: n is the full width for a block, 1 for a text's terminator
      // and 2 for a counted field's length word.
      std::memset(buf + at, 0, n);
    } else {
      std::memcpy(buf + at, source, n);
    }
    at += n;
  }
  *length = at;
  return TEOK;
}

const uint8_t* fetch_fields(const int16_t* codes, size_t count,
                            const uint8_t* stored, const tbl_field* dests) {
  for (size_t i = 0; i < count; ++i) {
    // Needed for skipped fields too, as the next field starts only after this one's bytes. The
    // destination must have room for n bytes, a text's terminator included.
    size_t n = stored_length(codes[i], stored);
    if (dests[i].address != nullptr) {
      std::memcpy(const_cast<void*>(dests[i].address), stored, n);
    }
    stored += n;
  }
  return stored;
}

int compare_fields(const int16_t* codes, size_t count, const uint8_t* a,
                   const uint8_t* b) {
  for (size_t i = 0; i < count; ++i) {
    size_t n = 0;
    int order = compare_field(codes[i], a, b, &n);
    if (order != 0) return order;
    // Both sides can step by the one length because equal fields have equal lengths.
    a += n;
    b += n;
  }
  return 0;
}

}  // namespace tbl_impl
