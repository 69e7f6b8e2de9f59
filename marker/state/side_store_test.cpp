/*
 * Checks the side store, which lays texts one after another in a single area and names each by its
 * start position. An entry takes two bytes for its length plus the text, so each handle fixes the
 * next. The tests call the store directly or through side_store_by_code, where negative codes
 * reset, mark, release or store, and a handle given as the code fetches. The last tests cover the
 * two-byte and character-code helpers.
 */
#include "marker/state/side_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace marker {
namespace {

// A failed store is reported without ending the test, and 0 stands in for the handle.
SideHandle stored(SideStore& store, const std::string& text) {
  std::optional<SideHandle> handle = store.store(text);
  EXPECT_TRUE(handle) << "storing \"" << text << "\"";
  return handle.value_or(0);
}

TEST(SideStoreTest, HandlesFollowEachOtherFrom259) {
  SideStore store;
  EXPECT_EQ(side_store_by_code(store, -4), "");
  // The handle comes back as four bytes, lowest first: 259 is 0x0103, so 03 01 00 00. With its two
  // length bytes "ab" fills 259 to 262, and the next entry starts at 263.
  EXPECT_EQ(side_store_by_code(store, -1, "ab"),
            std::string("\x03\x01\0\0", 4));
  EXPECT_EQ(side_store_by_code(store, -1, "x"), handle_string(263));
  EXPECT_EQ(side_store_by_code(store, 259), "ab");
  EXPECT_EQ(side_store_by_code(store, 263), "x");
}

TEST(SideStoreTest, ReleaseFreesEverythingAfterTheMark) {
  SideStore store;
  store.reset();
  SideHandle kept = stored(store, "catalogue line");
  // Code -3 marks the free position behind kept. Code -2 below returns to it, so q takes the place
  // of one.
  EXPECT_EQ(side_store_by_code(store, -3), "");
  SideHandle first = stored(store, "one");
  stored(store, "two");
  stored(store, "three");
  EXPECT_EQ(side_store_by_code(store, -2), "");
  EXPECT_EQ(stored(store, "q"), first);
  EXPECT_EQ(store.fetch(kept), "catalogue line");
  EXPECT_EQ(store.fetch(first), "q");
}

TEST(SideStoreTest, AnEntryMustEndStrictlyInsideTheArea) {
  // Subjects of the longest kind up to the last few bytes, then the entry
  // whose new free position would be the end itself, then one byte less.
  SideStore store;
  store.reset();
  const std::string subject(kSideStoreFetchLimit, 's');
  SideHandle last = 0;
  // Stops with 83 to 164 bytes left, since each entry takes 82. The text of room - 3 characters
  // below is thus at least 80 long, enough for a full fetch.
  while (static_cast<size_t>(store.free_bytes()) > 2 * (2 + subject.size()))
    last = stored(store, subject);
  EXPECT_EQ(store.fetch(last), subject);
  const size_t room = static_cast<size_t>(store.free_bytes());
  const int free = store.free_position();
  EXPECT_FALSE(store.store(std::string(room - 2, 'a')));
  EXPECT_EQ(store.free_position(), free);
  EXPECT_EQ(stored(store, std::string(room - 3, 'b')), free);
  EXPECT_EQ(store.free_position(), kSideStoreEnd - 1);
  EXPECT_EQ(store.fetch(free), std::string(kSideStoreFetchLimit, 'b'));
  // One byte is left, too few for even the length bytes of an empty text.
  EXPECT_FALSE(store.store(""));
  EXPECT_EQ(side_store_by_code(store, -1, ""), std::nullopt);
  // After a release the full store takes entries again from the mark.
  store.release();
  EXPECT_EQ(stored(store, "c"), kSideStoreFirst);
}

TEST(SideStoreTest, HandlesBeyondSixteenBitsKeepTheirEntries) {
  SideStore store;
  side_store_by_code(store, -4);
  std::vector<std::string> handles;
  for (int n = 0; n < 5000; ++n)
    handles.push_back(
        *side_store_by_code(store, -1, " 1subject " + std::to_string(n)));
  // Entries take 12 bytes plus 1 to 4 digits, so the last handle is 259 + 78890 - 16 = 79133, past
  // 65535.
  ASSERT_GT(string_handle(handles.back()), 0xFFFFu);
  for (int n = 0; n < 5000; ++n) {
    ASSERT_EQ(handles[n].size(), kHandleChars);
    const SideHandle handle = string_handle(handles[n]);
    ASSERT_EQ(handle_string(handle), handles[n]);
    ASSERT_EQ(side_store_by_code(store, static_cast<int32_t>(handle)),
              " 1subject " + std::to_string(n));
  }
}

TEST(SideStoreTest, AFetchDeliversAtMost80Characters) {
  SideStore store;
  store.reset();
  std::string subject = " 3" + std::string(100, 's');
  SideHandle handle = stored(store, subject);
  EXPECT_EQ(store.fetch(handle), subject.substr(0, 80));
  // All 102 characters are kept though a fetch stops at 80, so the next handle is 104 higher.
  EXPECT_EQ(stored(store, "next"), handle + 2 + subject.size());
  // A text whose length the length word cannot hold is refused.
  const int free = store.free_position();
  EXPECT_FALSE(store.store(std::string(0x10000, 'l')));
  EXPECT_EQ(store.free_position(), free);
  EXPECT_TRUE(store.store(std::string(0xFFFF, 'l')));
}

TEST(SideStoreTest, TextsKeepEveryByte) {
  SideStore store;
  store.reset();
  // The explicit length keeps the text from ending at its zero byte.
  std::string text("a\0\xff\x1a z", 6);
  EXPECT_EQ(store.fetch(stored(store, text)), text);
}

TEST(SmallRoutinesTest, Int2StrAndStr2IntAreInverse) {
  for (int n = 0; n <= 0xFFFF; ++n) {
    std::string s = two_byte_string(static_cast<uint16_t>(n));
    ASSERT_EQ(s.size(), 2u) << n;
    ASSERT_EQ(two_byte_value(s), n) << n;
  }
  EXPECT_EQ(two_byte_string(0), std::string(2, '\0'));
  EXPECT_EQ(two_byte_string(0x1234), "\x34\x12");
  EXPECT_EQ(two_byte_value("\x03\x01rest"), 259);
  EXPECT_EQ(two_byte_value("\x05"), 5);
  EXPECT_EQ(two_byte_value(""), 0);
}

TEST(SmallRoutinesTest, AscGivesTheFirstCharacterCode) {
  EXPECT_EQ(char_code("Q"), 81);
  // The code is unsigned: 0xE9 gives 233, not a negative number.
  EXPECT_EQ(char_code("\xe9t\xe9"), 0xE9);
  EXPECT_EQ(char_code(""), 0);
}

}  // namespace
}  // namespace marker
