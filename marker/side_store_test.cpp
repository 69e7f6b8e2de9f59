/*
 * Checks the side store directly and through SIDESTORE, with exact positions worked out from the
 * first one, 259, and two length bytes per entry. The small conversion routines that carry handles
 * as strings are tested at the end.
 */
#include "marker/side_store.h"

#include <gtest/gtest.h>

namespace marker {
namespace {

uint16_t stored(SideStore& store, const std::string& text) {
  std::optional<uint16_t> handle = store.store(text);
  // A refused store is reported here, and the test goes on with handle 0.
  EXPECT_TRUE(handle) << "storing \"" << text << "\"";
  return handle.value_or(0);
}

TEST(SideStoreTest, HandlesFollowEachOtherFrom259) {
  SideStore store;
  EXPECT_EQ(SIDESTORE(store, -4), "");
  // Low byte 3 and high byte 1 make 3 + 256 = 259.
  EXPECT_EQ(SIDESTORE(store, -1, "ab"), std::string("\x03\x01", 2));
  EXPECT_EQ(SIDESTORE(store, -1, "x"), INT2STR(263));
  EXPECT_EQ(SIDESTORE(store, 259), "ab");
  EXPECT_EQ(SIDESTORE(store, 263), "x");
}

TEST(SideStoreTest, ReleaseFreesEverythingAfterTheMark) {
  SideStore store;
  store.reset();
  uint16_t kept = stored(store, "catalogue line");
  EXPECT_EQ(SIDESTORE(store, -3), "");
  uint16_t first = stored(store, "one");
  stored(store, "two");
  stored(store, "three");
  EXPECT_EQ(SIDESTORE(store, -2), "");
  // The free position is back where "one" began, so the next entry takes over its handle.
  EXPECT_EQ(stored(store, "q"), first);
  EXPECT_EQ(store.fetch(kept), "catalogue line");
  EXPECT_EQ(store.fetch(first), "q");
}

TEST(SideStoreTest, AnEntryMustEndStrictlyInsideTheArea) {
  // From a reset the free position is 259: an entry of 2 + L bytes fits
  // while 259 + 2 + L stays below 12,059.
  SideStore store;
  store.reset();
  // 259 + 2 + 11,798 is exactly 12,059, one too many; a character less ends at 12,058 and fits.
  EXPECT_FALSE(store.store(std::string(11798, 'a')));
  EXPECT_EQ(store.free_position(), 259);
  EXPECT_EQ(stored(store, std::string(11797, 'b')), 259);
  EXPECT_EQ(store.free_position(), 12058);
  // Even an empty text needs its two length bytes, and 12,058 + 2 is past the limit.
  EXPECT_FALSE(store.store(""));
  EXPECT_EQ(SIDESTORE(store, -1, ""), std::nullopt);
  store.reset();
  EXPECT_EQ(stored(store, "c"), 259);
}

TEST(SideStoreTest, AFetchDeliversAtMost80Characters) {
  SideStore store;
  store.reset();
  std::string subject = " 3" + std::string(100, 's');
  uint16_t handle = stored(store, subject);
  EXPECT_EQ(store.fetch(handle), subject.substr(0, 80));
  // The entry keeps its full 102 characters although fetch gives 80, so the next handle is 259 + 2
  // + 102 = 363.
  EXPECT_EQ(stored(store, "next"), handle + 2 + subject.size());
}

TEST(SideStoreTest, TextsKeepEveryByte) {
  SideStore store;
  store.reset();
  // The explicit length 6 keeps the characters after the zero byte.
  std::string text("a\0\xff\x1a z", 6);
  EXPECT_EQ(store.fetch(stored(store, text)), text);
}

TEST(SmallRoutinesTest, Int2StrAndStr2IntAreInverse) {
  // n is an int because a 16-bit counter would wrap to 0 and never pass 0xFFFF.
  for (int n = 0; n <= 0xFFFF; ++n) {
    std::string s = INT2STR(static_cast<uint16_t>(n));
    ASSERT_EQ(s.size(), 2u) << n;
    ASSERT_EQ(STR2INT(s), n) << n;
  }
  EXPECT_EQ(INT2STR(0), std::string(2, '\0'));
  EXPECT_EQ(INT2STR(0x1234), "\x34\x12");
  EXPECT_EQ(STR2INT("\x03\x01rest"), 259);
  EXPECT_EQ(STR2INT("\x05"), 5);
  EXPECT_EQ(STR2INT(""), 0);
}

TEST(SmallRoutinesTest, AscGivesTheFirstCharacterCode) {
  EXPECT_EQ(ASC("Q"), 81);
  // The code has to come out as 233 even where char is signed.
  EXPECT_EQ(ASC("\xe9t\xe9"), 0xE9);
  EXPECT_EQ(ASC(""), 0);
}

}  // namespace
}  // namespace marker
