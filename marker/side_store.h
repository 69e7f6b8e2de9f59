// The side string store: one fixed area of 11,800 bytes that keeps
// gleaner's message lines and the subjects of the current forum out of the
// main working memory. Each text is stored as an entry (a 16-bit length, low
// byte first, then the characters) and is known by a 2-byte handle, the
// position of its length word. Positions run from 259 to 12,058.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace marker {

constexpr int kSideStoreFirst = 259;
constexpr int kSideStoreSize = 11800;
constexpr int kSideStoreEnd = kSideStoreFirst + kSideStoreSize;  // 12,059
constexpr size_t kSideStoreFetchLimit = 80;

class SideStore {
 public:
  // free position := 259, mark := free position.
  void reset();
  // mark := free position.
  void set_mark();
  // free position := mark: every entry stored after the mark is gone.
  void release();
  // Stores text at the free position and returns its handle; nothing is
  // written and nullopt comes back when the new free position would not stay
  // strictly below 12,059.
  std::optional<uint16_t> store(const std::string& text);
  // The text of the entry at handle, at most its first 80 characters. A
  // handle that was not returned by store since the last reset or release
  // gives whatever lies there (never memory outside the area).
  std::string fetch(uint16_t handle) const;

  int free_position() const { return free_; }
  int mark() const { return mark_; }

 private:
  std::array<uint8_t, kSideStoreEnd> area_{};
  int free_ = kSideStoreFirst;
  int mark_ = kSideStoreFirst;
};

// The store's one entry point, by code: -4 reset, -3 mark, -2 release (each
// giving the empty string), -1 store text (giving the handle as INT2STR, or
// nullopt when it does not fit), any other value a fetch of that handle.
std::optional<std::string> SIDESTORE(SideStore& store, int16_t code,
                                     const std::string& text = {});

// The 2-character string holding the 16-bit value n, low byte first.
std::string INT2STR(uint16_t n);
// The 16-bit value of the first two characters of s, the first the low byte;
// missing characters count as 0.
uint16_t STR2INT(const std::string& s);
// The character code (0-255) of the first character of s; 0 for "".
int ASC(const std::string& s);

}  // namespace marker
