/*
 * Keeps texts in one growing byte array, each as a two-byte length followed by its characters.
 * store appends at free_ and hands out the old free_ as the handle; release and reset only move
 * positions, leaving the bytes and the array size as they are. side_store_by_code drives the same
 * operations by number and returns a new handle as a four-character string.
 */
#include "marker/state/side_store.h"

#include <algorithm>

namespace marker {

namespace {

// value as width characters, low byte first.
std::string little_endian(uint32_t value, size_t width) {
  std::string text(width, '\0');
  for (size_t i = 0; i < width; ++i, value >>= 8)
    text[i] = static_cast<char>(value & 0xFF);
  return text;
}

// The value of the first width characters of s, the first the low byte;
// missing characters count as 0.
uint32_t from_little_endian(const std::string& s, size_t width) {
  uint32_t value = 0;
  // Runs from the highest byte down, so each shift makes room for the next lower one: bytes 3, 1,
  // 0, 0 give 1 * 256 + 3 = 259.
  for (size_t i = std::min(width, s.size()); i-- > 0;)
    value = (value << 8) | static_cast<uint8_t>(s[i]);
  return value;
}

}  // namespace

void SideStore::reset() {
  free_ = kSideStoreFirst;
  mark_ = free_;
}

void SideStore::set_mark() { mark_ = free_; }

// Handles given out since the mark go stale here, because later stores overwrite their entries.
void SideStore::release() { free_ = mark_; }

std::optional<SideHandle> SideStore::store(const std::string& text) {
  // The length word holds 16 bits: a longer text would be stored under a
  // length that is not its own.
  if (text.size() > 0xFFFF) return std::nullopt;
  // A 12-character text stored at 259 has its length at 259 and 260 and its characters at 261 to
  // 272, so next is 273.
  size_t next = static_cast<size_t>(free_) + 2 + text.size();
  if (next >= static_cast<size_t>(kSideStoreEnd)) return std::nullopt;
  if (area_.size() < next) area_.resize(next);
  uint16_t length = static_cast<uint16_t>(text.size());
  area_[free_] = static_cast<uint8_t>(length & 0xFF);
  area_[free_ + 1] = static_cast<uint8_t>(length >> 8);
  std::copy(text.begin(), text.end(), area_.begin() + free_ + 2);
  auto handle = static_cast<SideHandle>(free_);
  free_ = static_cast<int>(next);
  return handle;
}

std::string SideStore::fetch(SideHandle handle) const {
  if (static_cast<size_t>(handle) + 2 > area_.size()) return {};
  size_t length = area_[handle] | (area_[handle + 1] << 8);
  size_t start = static_cast<size_t>(handle) + 2;
  // The third bound keeps a stale handle, whose length bytes may hold any value, from reading past
  // the area.
  length = std::min({length, kSideStoreFetchLimit, area_.size() - start});
  return std::string(area_.begin() + start, area_.begin() + start + length);
}

std::optional<std::string> side_store_by_code(SideStore& store, int32_t code,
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
      std::optional<SideHandle> handle = store.store(text);
      if (!handle) return std::nullopt;
      return handle_string(*handle);
    }
    default:
      return store.fetch(static_cast<SideHandle>(code));
  }
}

std::string handle_string(SideHandle handle) {
  return little_endian(handle, kHandleChars);
}

SideHandle string_handle(const std::string& s) {
  return from_little_endian(s, kHandleChars);
}

std::string two_byte_string(uint16_t n) { return little_endian(n, 2); }

uint16_t two_byte_value(const std::string& s) {
  return static_cast<uint16_t>(from_little_endian(s, 2));
}

int char_code(const std::string& s) {
  return s.empty() ? 0 : static_cast<uint8_t>(s[0]);
}

}  // namespace marker
