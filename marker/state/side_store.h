// The side string store: one area that keeps gleaner's message lines and
// the subjects of the current forum apart from the thread tables. Each text
// is stored as an entry (a 16-bit length, low byte first, then the
// characters) and is known by its handle, the position of its length word.
// Positions start at 259; the area is large enough for the catalogue and a
// forum of kSideStoreThreads threads whose entries are as long as a fetch
// delivers, so handles are 32 bits wide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace marker {

using SideHandle = uint32_t;

constexpr size_t kSideStoreFetchLimit = 80;
constexpr int kSideStoreThreads = 100000;
// The catalogue lines with their length words; a test holds the catalogue
// to it, so that the subject room below is never eaten into.
constexpr int kSideStoreCatalogueRoom = 8192;
constexpr int kSideStoreSubjectRoom =
    kSideStoreThreads * (2 + static_cast<int>(kSideStoreFetchLimit));
constexpr int kSideStoreFirst = 259;
constexpr int kSideStoreSize = kSideStoreCatalogueRoom + kSideStoreSubjectRoom;
constexpr int kSideStoreEnd = kSideStoreFirst + kSideStoreSize;  // 8,208,451

// Characters of a handle in its string form (handle_string).
constexpr size_t kHandleChars = 4;

class SideStore {
 public:
  // Empties the store; the mark stands at its start.
  void reset();
  // What is stored from now on can be released on its own; what lies below
  // the mark stays (the catalogue below, a forum's subjects above).
  void set_mark();
  // Drops every entry stored after the mark.
  void release();
  // Stores text at the free position and returns its handle; nothing is
  // written and nullopt comes back when the new free position would not stay
  // strictly below kSideStoreEnd, or when text is too long for the 16-bit
  // length word.
  std::optional<SideHandle> store(const std::string& text);
  // The text of the entry at handle, at most its first 80 characters. A
  // handle that was not returned by store since the last reset or release
  // gives whatever lies there (never memory outside the area).
  std::string fetch(SideHandle handle) const;

  int free_position() const { return free_; }
  int mark() const { return mark_; }
  // What is left of the area above the free position.
  int free_bytes() const { return kSideStoreEnd - free_; }

 private:
  // The area up to the highest position written so far: it grows as entries
  // arrive, so a run with small forums never holds the whole area.
  std::vector<uint8_t> area_;
  int free_ = kSideStoreFirst;
  int mark_ = kSideStoreFirst;
};

// The store's one entry point, by code: -4 reset, -3 mark, -2 release (each
// giving the empty string), -1 store text (giving the handle as
// handle_string, or nullopt when it does not fit), any other value a fetch
// of that handle.
std::optional<std::string> side_store_by_code(SideStore& store, int32_t code,
                                              const std::string& text = {});

// A handle as kHandleChars characters, low byte first, and back; missing
// characters count as 0.
std::string handle_string(SideHandle handle);
SideHandle string_handle(const std::string& s);

// The 2-character string holding the 16-bit value n, low byte first.
std::string two_byte_string(uint16_t n);
// The 16-bit value of the first two characters of s, the first the low byte;
// missing characters count as 0.
uint16_t two_byte_value(const std::string& s);
// The character code (0-255) of the first character of s; 0 for "".
int char_code(const std::string& s);

}  // namespace marker
