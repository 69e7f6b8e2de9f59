/*
 * Checks a freshly built catalogue against catalogue_text and against the limits of screen and
 * store. The fixture builds the catalogue into its own store and handle string before each test,
 * so a test may add or release subjects without touching another. Lines fetched through their
 * handles exercise storing, handle conversion and fetching together.
 */
#include "marker/state/catalogue.h"

#include <gtest/gtest.h>

#include "marker/state/gleaner_state.h"

namespace marker {
namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  CatalogueTest() { build_catalogue(store, dlkeys); }
  SideStore store;
  std::string dlkeys;
};

TEST_F(CatalogueTest, EveryLineIsStoredOnceInOrder) {
  ASSERT_EQ(dlkeys.size(), kHandleChars * kCatalogueLines);
  EXPECT_EQ(string_handle(dlkeys.substr(0, kHandleChars)), kSideStoreFirst);
  for (int n = 1; n <= kCatalogueLines; ++n) {
    std::string text = catalogue_text(n);
    EXPECT_EQ(catalogue_line(store, dlkeys, n), text) << "line " << n;
    // Lines are shown as running text and fetched whole.
    EXPECT_LE(text.size(), 79u) << "line " << n << ": " << text;
  }
}

TEST_F(CatalogueTest, ComposedLinesCarryTheVersionAndTheLimit) {
  EXPECT_EQ(catalogue_line(store, dlkeys, kLineBanner), "GLEANER V1.43");
  EXPECT_EQ(catalogue_line(store, dlkeys, kLineStatusTitle), "GLEANER 1.43");
  EXPECT_EQ(catalogue_line(store, dlkeys, kLineTooMany),
            "Maximum of 300 threads exceeded.");
  EXPECT_EQ(catalogue_line(store, dlkeys, kLineHelp0Bottom),
            "Press right arrow when you are finished marking each group.  "
            "<F1>=more keys");
}

TEST_F(CatalogueTest, FixedWidthTextsFitTheirPlaces) {
  // Help lines are written from column 4; the working indicator fills the
  // 24-character position field.
  for (int n : {kLineHelp0Top, kLineHelp0Bottom, kLineHelp1Top,
                kLineHelp1Bottom, kLineHelp2Top, kLineHelp2Bottom, kLineWords1,
                kLineWords2, kLineCancelPremark, kLineConfirm}) {
    // 76 characters from column 4 end in column 79.
    EXPECT_LE(catalogue_text(n).size(), 76u) << "line " << n;
  }
  EXPECT_EQ(catalogue_text(kLineWorking).size(), 24u);
}

TEST_F(CatalogueTest, SubjectsAboveTheMarkLeaveTheCatalogueAlone) {
  std::optional<SideHandle> first = store.store(" 3Modem help");
  ASSERT_TRUE(first);
  store.store(" 4Printers");
  // Code -2 moves the free position back to the mark, so the next subject takes the handle the
  // first one had.
  side_store_by_code(store, -2);
  EXPECT_EQ(store.store(" 7Other"), first);
  // The last line lies directly below the mark and would be the first damaged by a release that
  // went too far.
  EXPECT_EQ(catalogue_line(store, dlkeys, kCatalogueLines),
            catalogue_text(kCatalogueLines));
  EXPECT_EQ(catalogue_line(store, dlkeys, 1), "");
}

TEST_F(CatalogueTest, LeavesRoomForAHundredThousandLongestSubjects) {
  EXPECT_LE(store.mark() - kSideStoreFirst, kSideStoreCatalogueRoom);
  // Each entry a section and a 78-character subject, as a .QSN line gives
  // at most; every one fits above the catalogue.
  const std::string entry = "12" + std::string(78, 'w');
  // An entry takes 2 + 80 = 82 bytes, so 100000 of them need 8,200,000 bytes, all of
  // kSideStoreSubjectRoom.
  for (int n = 0; n < kSideStoreThreads; ++n)
    ASSERT_TRUE(store.store(entry)) << "subject " << n + 1;
  EXPECT_EQ(catalogue_line(store, dlkeys, kCatalogueLines),
            catalogue_text(kCatalogueLines));
}

}  // namespace
}  // namespace marker
