/*
 * Keeps texts as length-prefixed entries, one after another in a byte array: store appends at the
 * free position, and release moves that position back to the mark. SIDESTORE reaches the same
 * operations by number and gives a new handle as two characters.
 */
#include "marker/side_store.h"

#include <algorithm>

namespace marker {

void SideStore::reset() {
  free_ = kSideStoreFirst;
  mark_ = free_;
}

void SideStore::set_mark() { mark_ = free_; }

void SideStore::release() { free_ = mark_; }

std::optional<uint16_t> SideStore::store(const std::string& text) {
  size_t next = static_cast<size_t>(free_) + 2 + text.size();
  // Tested before anything is written, so a refusal changes nothing. Two characters stored at 259
  // give next = 259 + 2 + 2 = 263.
  if (next >= static_cast<size_t>(kSideStoreEnd)) return std::nullopt;
  uint16_t length = static_cast<uint16_t>(text.size());
  area_[free_] = static_cast<uint8_t>(length & 0xFF);
  area_[free_ + 1] = static_cast<uint8_t>(length >> 8);
  std::copy(text.begin(), text.end(), area_.begin() + free_ + 2);
  auto handle = static_cast<uint16_t>(free_);
  free_ = static_cast<int>(next);
  return handle;
}

std::string SideStore::fetch(uint16_t handle) const {
  // Both length bytes must lie inside the array, so 12,057 is the highest handle read.
  if (handle + 2 > kSideStoreEnd) return {};
  size_t length = area_[handle] | (area_[handle + 1] << 8);
  size_t start = handle + 2;
  // A stray handle can yield a length up to 65,535, so the bytes left in the area limit it too.
  length = std::min({length, kSideStoreFetchLimit, area_.size() - start});
  return std::string(area_.begin() + start, area_.begin() + start + length);
}

std::optional<std::string> SIDESTORE(SideStore& store, int16_t code,
                                     const std::string& text) {
  switch (code) {
    case -4:
      store.reset();
      return std::string();
    case -3:
      store.set_mark();
      return std::string();
    case -2:
      store.release();
      return std::string();
    case -1: {
      std::optional<uint16_t> handle = store.store(text);
      if (!handle) return std::nullopt;
      return INT2STR(*handle);
    }
    // A code of -5 turns into handle 65,531, past the area, and gives the empty string.
    default:
      return store.fetch(static_cast<uint16_t>(code));
  }
}

std::string INT2STR(uint16_t n) {
  return std::string{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
}

uint16_t STR2INT(const std::string& s) {
  auto byte = [&](size_t i) {
    return i < s.size() ? static_cast<uint8_t>(s[i]) : uint8_t{0};
  };
  return static_cast<uint16_t>(byte(0) | (byte(1) << 8));
}

int ASC(const std::string& s) {
  return s.empty() ? 0 : static_cast<uint8_t>(s[0]);
}

}  // namespace marker
