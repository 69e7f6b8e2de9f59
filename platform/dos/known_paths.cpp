/*
 * Maps path text to a fixed index in entries_ through a linearly probed hash table, slots_, and
 * counts the written paths that still await a sync. Lookup and insertion share one probe, slot_of;
 * entries are only appended, so growth rebuilds slots_ alone.
 */
#include "platform/dos/known_paths.h"

#include <functional>

#include "platform/dos/dos_path.h"

namespace dos {

namespace {

uint64_t hash_of(std::string_view path) {
  return std::hash<std::string_view>()(path);
}

uint32_t high_half(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

}  // namespace

size_t KnownPaths::slot_of(std::string_view path, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  // Ends on a miss only because add keeps at least half the slots empty; slots_ itself must not be
  // empty here.
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.entry == 0) return at;
    if (slot.hash_high == high_half(hash) &&
        entries_[slot.entry - 1].path == path) {
      return at;
    }
  }
}

size_t KnownPaths::find(std::string_view path) const {
  if (slots_.empty()) return kNone;
  const Slot& slot = slots_[slot_of(path, hash_of(path))];
  return slot.entry == 0 ? kNone : slot.entry - 1;
}

size_t KnownPaths::add(std::string_view path) {
  // Counts the path to come: with 64 slots, the 33rd gives 66 > 64 and doubles them. Growing later
  // would invalidate the slot reference taken below.
  if (2 * (entries_.size() + 1) > slots_.size()) grow();
  const uint64_t hash = hash_of(path);
  Slot& slot = slots_[slot_of(path, hash)];
  if (slot.entry != 0) return slot.entry - 1;
  std::string text(path);
  const size_t name_start = last_component_start(text);
  Entry entry;
  entry.path = std::move(text);
  entry.name_start = name_start;
  entries_.push_back(std::move(entry));
  slot = Slot{high_half(hash), static_cast<uint32_t>(entries_.size())};
  return entries_.size() - 1;
}

void KnownPaths::grow() {
  slots_.assign(slots_.empty() ? 64 : 2 * slots_.size(), Slot{});
  const size_t mask = slots_.size() - 1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Hashed anew, since a slot keeps only the upper half and the mask needs the low bits.
    const uint64_t hash = hash_of(entries_[i].path);
    size_t at = hash & mask;
    while (slots_[at].entry != 0) at = (at + 1) & mask;
    slots_[at] = Slot{high_half(hash), static_cast<uint32_t>(i + 1)};
  }
}

void KnownPaths::note_synced(size_t place) {
  Entry& e = entries_[place];
  // A repeated call must not lower the count twice.
  if (!e.unsynced) return;
  e.unsynced = false;
  --unsynced_count_;
}

void KnownPaths::note_directory_synced(size_t place) {
  const std::string* dir = entries_[place].host_dir.get();
  if (dir == nullptr) return note_synced(place);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const std::string* other = entries_[i].host_dir.get();
    // Equal text in separate strings is the same directory; the pointer test spares comparing
    // shared text.
    if (other != nullptr && (other == dir || *other == *dir)) note_synced(i);
  }
}

}  // namespace dos
