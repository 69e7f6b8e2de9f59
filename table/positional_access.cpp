// The tbl_cur_, tbl_at_ and tbl_ent_ operations: reading, replacing and
// deleting the entry at the current position, at a given slot, or given by
// its handle.
#include "table/entry_record.h"
#include "table/positions.h"
#include "table/table_core.h"

using namespace tbl_impl;
using tbl_core::Fetch;

namespace {

// How an operation names its entry: by the array's current position, by a slot number, or by the
// entry handle itself. reach turns all three into one Reached.
enum class Via { kCurrent, kSlot, kEntry };

// pos counts for kSlot alone and entry for kEntry alone; the makers below fill the unused places
// with 0 or nullptr.
struct Target {
  Via via;
  tbl_pos pos;
  tbl_entry entry;
};

Target current() { return {Via::kCurrent, 0, nullptr}; }
Target slot(tbl_pos pos) { return {Via::kSlot, pos, nullptr}; }
Target entry(tbl_entry e) { return {Via::kEntry, 0, e}; }

// What reach found. A lookup through the array fills slot and leaves link null, a lookup by handle
// does the reverse; erase finds the missing one itself.
struct Reached {
  TableData* td = nullptr;
  tbl_entry e = nullptr;
  tbl_entry* slot = nullptr;  // the array slot that holds it, when reached so
  tbl_entry* link = nullptr;  // the chain link that holds it, when known
};

// Reaches the target's entry, which becomes the current entry; TEOK or the
// code of the failure, not yet reported.
int16_t reach(tbl_handle t, const Target& target, Reached* r) {
  // Comes first for all targets, so callers can use loaded_layout() once reach succeeds. With a
  // non-null handle, t stays the current table even if a later step fails.
  r->td = load(t);
  if (r->td == nullptr) return TENOENT;
  LibraryState& lib = library();
  if (target.via == Via::kEntry) {
    if (target.entry == nullptr) return TENOKEY;
    // The handle is looked for in this table's chains, so an entry of another table ends in
    // TENOKEY, even if the layouts are equal.
    r->link = link_of(r->td, loaded_layout(), target.entry);
    if (r->link == nullptr) return TENOKEY;
    r->e = lib.entry = target.entry;
    return TEOK;
  }
  PositionArray* array = array_of(r->td);
  if (array == nullptr) return TENOARRAY;
  tbl_pos pos = target.via == Via::kCurrent ? array->current : target.pos;
  // Also catches a current position outside the slots: TBL_NO_POSITION after tbl_rewind, or the
  // slot count after tbl_to_end.
  if (pos >= array->slots) return TEINDEX;
  r->slot = &array->slot()[pos];
  if (*r->slot == nullptr) return TEDELETED;
  r->e = lib.entry = *r->slot;
  lib.position = pos;
  return TEOK;
}

// The target's entry, or nullptr with the failure reported.
tbl_entry reached_entry(tbl_handle t, const Target& target) {
  Reached r;
  int16_t code = reach(t, target, &r);
  if (code != TEOK) {
    fail(code);
    return nullptr;
  }
  return r.e;
}

const void* key_address(tbl_handle t, const Target& target) {
  tbl_entry e = reached_entry(t, target);
  return e == nullptr ? nullptr : key_of(loaded_layout(), e);
}

void* value_address(tbl_handle t, const Target& target) {
  tbl_entry e = reached_entry(t, target);
  return e == nullptr ? nullptr : value_of(loaded_layout(), e);
}

int fetch(tbl_handle t, const Target& target, Fetch what,
          const tbl_field* dests, size_t count) {
  tbl_entry e = reached_entry(t, target);
  if (e == nullptr) return 0;
  return fetch_entry(loaded_layout(), e, what, dests, count);
}

int set(tbl_handle t, const Target& target, const tbl_field* vals,
        size_t count) {
  tbl_entry e = reached_entry(t, target);
  if (e == nullptr) return 0;
  return set_entry_value(loaded_layout(), e, vals, count);
}

// Empties the entry's slot and frees the entry; the array keeps its slot
// count.
int erase(tbl_handle t, const Target& target, int16_t tolerated) {
  Reached r;
  int16_t code = reach(t, target, &r);
  // The tolerated code keeps the handler silent, yet tbl_errno is set and 0 returned all the same.
  if (code != TEOK) return fail(code, tolerated);
  if (r.slot == nullptr) {
    if (PositionArray* array = array_of(r.td)) {
      // An entry reached by handle may also sit in an array built earlier. Its slot must be found
      // and emptied, or a later walk would meet a freed entry. The search takes time in proportion
      // to the slot count.
      for (tbl_pos i = 0; i < array->slots && r.slot == nullptr; ++i) {
        if (array->slot()[i] == r.e) r.slot = &array->slot()[i];
      }
    }
  }
  if (r.slot != nullptr) *r.slot = nullptr;
  const Layout& layout = loaded_layout();
  // Reaching the entry through the array did not search its chain; the link is needed now to take
  // it out of the bucket.
  if (r.link == nullptr) r.link = link_of(r.td, layout, r.e);
  unlink_entry(r.td, layout, r.link);
  // reach had made the freed entry the current one, so the reference must not outlive it.
  library().entry = nullptr;
  return 1;
}

}  // namespace

int tbl_core::cur_fetch(tbl_handle t, Fetch what, const tbl_field* dests,
                        size_t count) {
  return fetch(t, current(), what, dests, count);
}

int tbl_core::at_fetch(tbl_handle t, tbl_pos pos, Fetch what,
                       const tbl_field* dests, size_t count) {
  return fetch(t, slot(pos), what, dests, count);
}

int tbl_core::ent_fetch(tbl_handle t, tbl_entry e, Fetch what,
                        const tbl_field* dests, size_t count) {
  return fetch(t, entry(e), what, dests, count);
}

int tbl_core::cur_set(tbl_handle t, const tbl_field* vals, size_t count) {
  return set(t, current(), vals, count);
}

int tbl_core::at_set(tbl_handle t, tbl_pos pos, const tbl_field* vals,
                     size_t count) {
  return set(t, slot(pos), vals, count);
}

int tbl_core::ent_set(tbl_handle t, tbl_entry e, const tbl_field* vals,
                      size_t count) {
  return set(t, entry(e), vals, count);
}

tbl_entry tbl_cur_entry(tbl_handle t) { return reached_entry(t, current()); }
const void* tbl_cur_key(tbl_handle t) { return key_address(t, current()); }
void* tbl_cur_value(tbl_handle t) { return value_address(t, current()); }
// The position stays on the emptied slot: tbl_cur_key then fails with TEDELETED, while tbl_next
// moves on to the next filled slot.
int tbl_cur_delete(tbl_handle t) { return erase(t, current(), TEOK); }

tbl_entry tbl_at_entry(tbl_handle t, tbl_pos pos) {
  return reached_entry(t, slot(pos));
}
const void* tbl_at_key(tbl_handle t, tbl_pos pos) {
  return key_address(t, slot(pos));
}
void* tbl_at_value(tbl_handle t, tbl_pos pos) {
  return value_address(t, slot(pos));
}
int tbl_at_delete(tbl_handle t, tbl_pos pos) {
  // Deleting the same slot twice returns 0 without calling the handler; a missing array or a bad
  // index is still reported.
  return erase(t, slot(pos), TEDELETED);
}

// A result of 1 also makes the entry and its position current, and leaves tbl_errno as it was.
int tbl_at_valid(tbl_handle t, tbl_pos pos) {
  Reached r;
  int16_t code = reach(t, slot(pos), &r);
  return code == TEOK ? 1 : fail(code, TEDELETED);
}

const void* tbl_ent_key(tbl_handle t, tbl_entry e) {
  return key_address(t, entry(e));
}
void* tbl_ent_value(tbl_handle t, tbl_entry e) {
  return value_address(t, entry(e));
}
int tbl_ent_delete(tbl_handle t, tbl_entry e) {
  return erase(t, entry(e), TEOK);
}
