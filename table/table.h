// The keyed table library: in-memory hash tables whose entries are a key of
// one to five typed fields and a value of zero to ten typed fields, both
// declared when the table is created.
//
// Field type codes (16-bit signed) and the argument each field takes:
// - n > 0: a block of n bytes; the address of n bytes (nullptr: n zeros).
// - -2: a text, stored with its terminator; a const char* (nullptr: the
//   empty text).
// - -3: a counted block, a 16-bit length and that many bytes; the address of
//   the length word with the bytes after it (nullptr: length 0).
// - -4, -5: reals, refused at creation (TEFLOAT).
// - -6: signed 32-bit; -7, -8: signed 16-bit; -9: signed 8-bit; -12:
//   unsigned 16-bit. The value itself.
// - -10, -11, -13, -14: an address-like value; a pointer (or an integer),
//   kept as all 64 bits.
// Numbers are stored low byte first; packed fields follow one another with
// no padding, and two keys are equal when their packed bytes are.
//
// Calls take one argument per field in declaration order, keys first:
//   tbl_handle t = tbl_create(10, 1, kTblText, 1, 64);  // 64-byte value
//   tbl_put(t, "12,34", &record);
//   auto* r = static_cast<Record*>(tbl_find_value(t, "12,34"));
// Fetching operations take one destination address per field (nullptr skips
// the field); a text is copied with its terminator, a counted block with its
// length word, anything else with its stored width. A float, a class object
// (pass std::string as c_str()) or a const destination does not compile.
//
// Results: 1 for success, 0 or nullptr for failure. Every failure sets
// tbl_errno and calls the installed handler with the code, unless the
// operation tolerates that code (noted per operation) or the code is TEEOT or
// TEBOT. A handler may end the program by throwing; the table is then left as
// it would be had the operation returned.
//
// Addresses handed out point into storage owned by the library; a value may
// be written through its address, a key must not. A fixed value starts on an
// 8-byte boundary, so a value whose first field is a pointer or a record can
// be read in place. Addresses stay valid until the entry is deleted, its
// variable-length value replaced, or the table destroyed.
//
// Choices where the behaviour is open:
// - tbl_init on an initialised library keeps every table and layout, installs
//   the new handler and replaces the staging buffers (on TEMEM the old
//   buffers stay and the call returns 0).
// - tbl_sort on a position array holding emptied slots rebuilds the array
//   first, so every slot of the sorted array holds an entry.
// - Two address-like values with equal low 16 bits but different other bits
//   are ordered by the whole value, unsigned.
// - The tbl_ent_ operations look the entry up in its bucket chain of the
//   given table; an entry that is not there (or nullptr) gives TENOKEY,
//   through the handler. An entry of a table with a different layout is the
//   caller's error and is not detected.
// - Entry counts, slot counts and positions are 32-bit (tbl_pos); the
//   position before the first slot is TBL_NO_POSITION.
// - An argument list with the wrong number of fields for the table gives
//   TEMKEYVAL, an address where a number is due (or the reverse) TEDATATYPE.
//
// Single-threaded: all tables share one set of library state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <type_traits>

using tbl_handle = struct tbl_table*;
using tbl_entry = struct tbl_entry_record*;
using tbl_pos = uint32_t;
constexpr tbl_pos TBL_NO_POSITION = 0xFFFFFFFF;

// The field type codes by name; a block of n bytes is n itself. -8 is a
// second code for a signed 16-bit number, -10, -13 and -14 further codes for
// an address-like value: old lists may use them.
constexpr int16_t kTblText = -2;
constexpr int16_t kTblCounted = -3;
constexpr int16_t kTblReal8 = -4;  // refused at creation
constexpr int16_t kTblReal4 = -5;  // refused at creation
constexpr int16_t kTblInt32 = -6;
constexpr int16_t kTblInt16 = -7;
constexpr int16_t kTblInt8 = -9;
constexpr int16_t kTblAddress = -11;
constexpr int16_t kTblUint16 = -12;

using tbl_error_handler_fn = void (*)(int16_t code);
// Compares the entries that occupy two slots of the position array at the
// moment of the call (they may be read with the tbl_at_ operations):
// negative, zero or positive.
using tbl_compare_fn = std::function<int(tbl_pos, tbl_pos)>;

enum : int16_t {
  TEOK = 0,
  TEEOT = 1,
  TEBOT = 2,
  TENOKEY = 3,
  TEMEM = 4,
  TENOENT = 5,
  TENOELEM = 6,
  TEMKEYVAL = 7,
  TEFLOAT = 8,
  TEDATATYPE = 9,
  TEKEYSIZE = 10,
  TEVALSIZE = 11,
  TENOARRAY = 12,
  TEINDEX = 13,
  TEDELETED = 14,
};

// The code of the last failure (TEOK after tbl_count and tbl_array_size).
extern int16_t tbl_errno;

// One argument of a key or value list, or one destination address.
struct tbl_field {
  bool is_address;
  const void* address;
  int64_t number;
};

namespace tbl_detail {

template <class T>
struct always_false : std::false_type {};

template <class T>
constexpr tbl_field argument(T v) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return {true, nullptr, 0};
  } else if constexpr (std::is_pointer_v<T>) {
    static_assert(!std::is_function_v<std::remove_pointer_t<T>>,
                  "a field argument is a data address or a number");
    return {true, static_cast<const void*>(v), 0};
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return {false, nullptr, static_cast<int64_t>(v)};
  } else if constexpr (std::is_floating_point_v<T>) {
    static_assert(always_false<T>::value, "real numbers are not stored");
  } else {
    static_assert(always_false<T>::value,
                  "a field argument is an address or a number (pass a "
                  "std::string as c_str())");
  }
}

template <class T>
constexpr tbl_field destination(T v) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return {true, nullptr, 0};
  } else {
    static_assert(std::is_pointer_v<T>, "a destination is an address");
    static_assert(!std::is_const_v<std::remove_pointer_t<T>>,
                  "a destination must be writable");
    static_assert(!std::is_function_v<std::remove_pointer_t<T>>,
                  "a destination is a data address");
    return {true, v, 0};
  }
}

template <class... A>
std::array<tbl_field, sizeof...(A)> arguments(A... a) {
  return {argument(a)...};
}

template <class... A>
std::array<tbl_field, sizeof...(A)> destinations(A... a) {
  return {destination(a)...};
}

}  // namespace tbl_detail

// The argument-array forms behind the typed calls below.
namespace tbl_core {
tbl_handle create(int16_t size_hint, const int16_t* words, size_t count);
int exists(tbl_handle t, const tbl_field* key, size_t count);
int get(tbl_handle t, const tbl_field* key_and_dests, size_t count);
void* find_value(tbl_handle t, const tbl_field* key, size_t count);
const void* find_key(tbl_handle t, const tbl_field* key, size_t count);
tbl_entry find_entry(tbl_handle t, const tbl_field* key, size_t count);
int key_bucket(tbl_handle t, uint32_t* bucket, const tbl_field* key,
               size_t count);
void* find_or_add(tbl_handle t, const tbl_field* key, size_t count);
int put(tbl_handle t, const tbl_field* key_and_vals, size_t count);
int remove(tbl_handle t, const tbl_field* key, size_t count);

// What a fetch copies: the key fields, the value fields, or both.
enum class Fetch { kKeys, kValues, kBoth };
int cur_fetch(tbl_handle t, Fetch what, const tbl_field* dests, size_t count);
int at_fetch(tbl_handle t, tbl_pos pos, Fetch what, const tbl_field* dests,
             size_t count);
int ent_fetch(tbl_handle t, tbl_entry e, Fetch what, const tbl_field* dests,
              size_t count);
int cur_set(tbl_handle t, const tbl_field* vals, size_t count);
int at_set(tbl_handle t, tbl_pos pos, const tbl_field* vals, size_t count);
int ent_set(tbl_handle t, tbl_entry e, const tbl_field* vals, size_t count);
}  // namespace tbl_core

// Sets up the library: staging buffers of the given sizes (0 or less: 200
// bytes; a buffer of N bytes holds a packed key or value of at most N - 1
// bytes) and the error handler (nullptr: none). 0 with TEMEM when a buffer
// cannot be allocated; the library then stays uninitialised.
int tbl_init(int16_t key_buffer_size, int16_t value_buffer_size,
             tbl_error_handler_fn handler);
// Replaces the handler; initialises the library with default buffers first
// when it is not yet initialised.
int tbl_set_handler(tbl_error_handler_fn handler);

// tbl_create(size hint, key field count, key codes..., value field count,
// value codes...). The table gets one bucket per about four expected entries
// (hint 0 or less: 32 buckets), fixed for its life. Errors: TEMKEYVAL (key
// count not 1 to 5, value count above 10), TEFLOAT, TEDATATYPE, TEKEYSIZE
// (a list whose shortest packed form passes 32767 bytes, more than a 16-bit
// size holds), TEMEM.
template <class... Words>
tbl_handle tbl_create(int16_t size_hint, Words... counts_and_codes) {
  static_assert((std::is_integral_v<Words> && ...),
                "field counts and type codes are numbers");
  std::array<int16_t, sizeof...(Words)> words{
      static_cast<int16_t>(counts_and_codes)...};
  return tbl_core::create(size_hint, words.data(), words.size());
}
// Frees the table with every entry, value and its position array; the
// layout record goes with its last table.
int tbl_destroy(tbl_handle t);
uint32_t tbl_count(tbl_handle t);
// Slot count of the position array; TENOARRAY when there is none.
uint32_t tbl_array_size(tbl_handle t);

// Lookups. The tbl_find_ forms return nullptr for a missing key; all of
// these tolerate TENOKEY and allocate nothing.
template <class... Key>
int tbl_exists(tbl_handle t, Key... key) {
  auto a = tbl_detail::arguments(key...);
  return tbl_core::exists(t, a.data(), a.size());
}
// tbl_get(t, key..., &vals...): copies the value fields of the key's entry.
template <class... KeyAndDests>
int tbl_get(tbl_handle t, KeyAndDests... args) {
  auto a = tbl_detail::arguments(args...);
  return tbl_core::get(t, a.data(), a.size());
}
template <class... Key>
void* tbl_find_value(tbl_handle t, Key... key) {
  auto a = tbl_detail::arguments(key...);
  return tbl_core::find_value(t, a.data(), a.size());
}
template <class... Key>
const void* tbl_find_key(tbl_handle t, Key... key) {
  auto a = tbl_detail::arguments(key...);
  return tbl_core::find_key(t, a.data(), a.size());
}
template <class... Key>
tbl_entry tbl_find_entry(tbl_handle t, Key... key) {
  auto a = tbl_detail::arguments(key...);
  return tbl_core::find_entry(t, a.data(), a.size());
}
// tbl_key_bucket(t, &bucket, key...): the bucket whose chain holds the key,
// or would hold it; the key need not be in the table. An entry never changes
// bucket and the walk goes bucket by bucket, each chain newest first, so two
// entries walk in the order of their buckets and, within one bucket, the one
// added later first, however many are added after them. Errors as for a
// lookup (TENOENT, TEMKEYVAL, TEDATATYPE, TEKEYSIZE); nothing is allocated.
template <class... Key>
int tbl_key_bucket(tbl_handle t, uint32_t* bucket, Key... key) {
  auto a = tbl_detail::arguments(key...);
  return tbl_core::key_bucket(t, bucket, a.data(), a.size());
}
// The value's address; an absent key is added with an all-zero value (every
// number 0, every text empty, every counted block empty). Failures to load
// the table or pack the key return nullptr without calling the handler.
template <class... Key>
void* tbl_find_or_add(tbl_handle t, Key... key) {
  auto a = tbl_detail::arguments(key...);
  return tbl_core::find_or_add(t, a.data(), a.size());
}

// tbl_put(t, key..., vals...): adds the key or replaces its value. Adding
// drops the position array; replacing a fixed value keeps it and the value's
// address.
template <class... KeyAndVals>
int tbl_put(tbl_handle t, KeyAndVals... args) {
  auto a = tbl_detail::arguments(args...);
  return tbl_core::put(t, a.data(), a.size());
}
// Deletes the key's entry and drops the position array; tolerates TENOKEY.
template <class... Key>
int tbl_delete(tbl_handle t, Key... key) {
  auto a = tbl_detail::arguments(key...);
  return tbl_core::remove(t, a.data(), a.size());
}

// Walking. The position array lists the entries bucket by bucket, each
// chain newest first; tbl_rewind, tbl_to_end and tbl_sort build it when the
// table has none, tbl_build_array always. Running off an end returns 0 with
// TEEOT or TEBOT (no handler call); tbl_next and tbl_prev then drop the
// array, the _keep forms keep it.
int tbl_rewind(tbl_handle t);
int tbl_to_end(tbl_handle t);
int tbl_next(tbl_handle t);
int tbl_next_keep(tbl_handle t);
int tbl_prev(tbl_handle t);
int tbl_prev_keep(tbl_handle t);
int tbl_build_array(tbl_handle t);
int tbl_drop_array(tbl_handle t);
// Tolerates TENOARRAY.
int tbl_has_array(tbl_handle t);

// The entry at the current position. TENOARRAY without an array, TEINDEX
// before the first or past the last slot, TEDELETED on an emptied slot.
template <class... Dests>
int tbl_cur_get(tbl_handle t, Dests... keys_and_vals) {
  auto d = tbl_detail::destinations(keys_and_vals...);
  return tbl_core::cur_fetch(t, tbl_core::Fetch::kBoth, d.data(), d.size());
}
template <class... Dests>
int tbl_cur_keys(tbl_handle t, Dests... keys) {
  auto d = tbl_detail::destinations(keys...);
  return tbl_core::cur_fetch(t, tbl_core::Fetch::kKeys, d.data(), d.size());
}
template <class... Dests>
int tbl_cur_values(tbl_handle t, Dests... vals) {
  auto d = tbl_detail::destinations(vals...);
  return tbl_core::cur_fetch(t, tbl_core::Fetch::kValues, d.data(), d.size());
}
tbl_entry tbl_cur_entry(tbl_handle t);
const void* tbl_cur_key(tbl_handle t);
void* tbl_cur_value(tbl_handle t);
template <class... Vals>
int tbl_cur_set(tbl_handle t, Vals... vals) {
  auto a = tbl_detail::arguments(vals...);
  return tbl_core::cur_set(t, a.data(), a.size());
}
// Empties the slot; the array keeps its slot count.
int tbl_cur_delete(tbl_handle t);

// The entry at a given slot; same errors as the tbl_cur_ forms.
template <class... Dests>
int tbl_at_get(tbl_handle t, tbl_pos pos, Dests... keys_and_vals) {
  auto d = tbl_detail::destinations(keys_and_vals...);
  return tbl_core::at_fetch(t, pos, tbl_core::Fetch::kBoth, d.data(), d.size());
}
template <class... Dests>
int tbl_at_keys(tbl_handle t, tbl_pos pos, Dests... keys) {
  auto d = tbl_detail::destinations(keys...);
  return tbl_core::at_fetch(t, pos, tbl_core::Fetch::kKeys, d.data(), d.size());
}
template <class... Dests>
int tbl_at_values(tbl_handle t, tbl_pos pos, Dests... vals) {
  auto d = tbl_detail::destinations(vals...);
  return tbl_core::at_fetch(t, pos, tbl_core::Fetch::kValues, d.data(),
                            d.size());
}
tbl_entry tbl_at_entry(tbl_handle t, tbl_pos pos);
const void* tbl_at_key(tbl_handle t, tbl_pos pos);
void* tbl_at_value(tbl_handle t, tbl_pos pos);
template <class... Vals>
int tbl_at_set(tbl_handle t, tbl_pos pos, Vals... vals) {
  auto a = tbl_detail::arguments(vals...);
  return tbl_core::at_set(t, pos, a.data(), a.size());
}
// Tolerates TEDELETED.
int tbl_at_delete(tbl_handle t, tbl_pos pos);
// 1 when the slot holds an entry; tolerates TEDELETED.
int tbl_at_valid(tbl_handle t, tbl_pos pos);

// A given entry of the table (see the choices above for a foreign one).
template <class... Dests>
int tbl_ent_get(tbl_handle t, tbl_entry e, Dests... keys_and_vals) {
  auto d = tbl_detail::destinations(keys_and_vals...);
  return tbl_core::ent_fetch(t, e, tbl_core::Fetch::kBoth, d.data(), d.size());
}
template <class... Dests>
int tbl_ent_keys(tbl_handle t, tbl_entry e, Dests... keys) {
  auto d = tbl_detail::destinations(keys...);
  return tbl_core::ent_fetch(t, e, tbl_core::Fetch::kKeys, d.data(), d.size());
}
template <class... Dests>
int tbl_ent_values(tbl_handle t, tbl_entry e, Dests... vals) {
  auto d = tbl_detail::destinations(vals...);
  return tbl_core::ent_fetch(t, e, tbl_core::Fetch::kValues, d.data(),
                             d.size());
}
const void* tbl_ent_key(tbl_handle t, tbl_entry e);
void* tbl_ent_value(tbl_handle t, tbl_entry e);
template <class... Vals>
int tbl_ent_set(tbl_handle t, tbl_entry e, Vals... vals) {
  auto a = tbl_detail::arguments(vals...);
  return tbl_core::ent_set(t, e, a.data(), a.size());
}
// Empties the entry's slot when the table has a position array.
int tbl_ent_delete(tbl_handle t, tbl_entry e);

// Sorts the position array (built first when absent): by the caller's
// comparison, or with nullptr by the key fields in declaration order, each by
// its type's order (blocks and texts bytewise unsigned, a shorter counted
// block first on a common prefix, numbers by value, address-like values by
// their low 16 bits). Unstable.
int tbl_sort(tbl_handle t, const tbl_compare_fn& compare);

// The programs' handler: writes "\nTable error, code %d: TE%s\n" to the
// table error stream and ends the program with exit status 1 by throwing
// platform::ProgramExit.
void table_error_handler(int16_t code);
// Sets the stream table_error_handler writes to (std::cerr until set) and
// returns the one it replaces.
std::ostream& table_error_output(std::ostream& err);
