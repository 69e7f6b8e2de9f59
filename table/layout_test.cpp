/*
 * Checks how a layout is computed, refused and shared. The first two tests call the plain
 * functions for the bucket mask and the packed size of a code list. The CreateTest cases go
 * through the table calls and look at what these leave behind: the handle, tbl_errno, the codes
 * collected in handled(), and the counts of layout records and live blocks. The layout list,
 * staging buffers and allocation limit belong to the whole library, so record counts are compared
 * with one taken beforehand, and a test that sets a limit lifts it again.
 */
#include "table/layout.h"

#include <vector>

#include "table/field_types.h"
#include "table/library_state.h"
#include "table/table_fixture.h"

namespace {

using tbl_impl::add_field_size;
using tbl_impl::bucket_mask;

// A hint of 10 gives 10 / 4 = 2, binary 10, and filling the lower bit makes 3, so four buckets.
// Both 0 and -5 count as 100: 100 / 4 = 25, binary 11001, fills up to 31. Hints 1 and 3 divide to
// 0, which leaves a single bucket.
TEST(BucketMaskTest, SmearsHintOverFour) {
  struct Case {
    int16_t hint;
    int16_t mask;
  };
  const Case cases[] = {{10, 3},   {0, 31},   {-5, 31},  {16, 7},
                        {4, 1},    {7, 1},    {3, 0},    {1, 0},
                        {100, 31}, {127, 31}, {128, 63}, {32767, 8191}};
  for (const Case& c : cases) {
    EXPECT_EQ(bucket_mask(c.hint), c.mask) << "hint " << c.hint;
  }
}

TEST(ListSizeTest, VariableFieldsTurnTheSizeNegative) {
  struct Case {
    const char* name;
    std::vector<int16_t> codes;
    int16_t size;
  };
  const Case cases[] = {
      {"no fields", {}, 0},
      {"64-byte record", {64}, 64},
      {"numbers", {-6, -7, -9, -12}, 9},
      {"address-like", {-11}, static_cast<int16_t>(sizeof(void*))},
      {"text", {-2}, -1},
      {"counted", {-3}, -2},
      {"fixed then text", {4, -2}, -5},
      {"text then fixed", {-2, 4}, -5},
      {"text, counted, number", {-2, -3, -7}, -5},
  };
  for (const Case& c : cases) {
    int16_t size = 0;
    // The size is folded one code at a time. Once a variable field has made it negative it stays
    // so, and later fields add to the magnitude: {-2, -3, -7} goes -1, -3, -5.
    for (int16_t code : c.codes) size = add_field_size(size, code);
    EXPECT_EQ(size, c.size) << c.name;
  }
}

using CreateTest = TableTest;

TEST_F(CreateTest, RefusedLayoutsLeaveNothingBehind) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to plain function pointers, so calls with different
    // argument lists fit in one array.
    tbl_handle (*create)();
    int16_t code;
  };
  // The two oversized lists: 20000 + 20000 is 40000, past 32767; 16384 + 16383 is exactly 32767,
  // and the text's one byte tips it over.
  const Case cases[] = {
      {"no key fields", [] { return tbl_create(10, 0, 0); }, TEMKEYVAL},
      {"6 key fields",
       [] {
         return tbl_create(10, 6, kTblText, kTblText, kTblText, kTblText,
                           kTblText, kTblText, 0);
       },
       TEMKEYVAL},
      {"11 value fields",
       [] {
         return tbl_create(10, 1, kTblText, 11, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                           1);
       },
       TEMKEYVAL},
      {"negative value count", [] { return tbl_create(10, 1, kTblText, -1); },
       TEMKEYVAL},
      {"codes missing", [] { return tbl_create(10, 2, kTblText); }, TEMKEYVAL},
      {"8-byte real", [] { return tbl_create(10, 1, kTblText, 1, kTblReal8); },
       TEFLOAT},
      {"4-byte real key", [] { return tbl_create(10, 1, kTblReal4, 0); },
       TEFLOAT},
      {"code 0", [] { return tbl_create(10, 1, 0, 0); }, TEDATATYPE},
      {"code -1", [] { return tbl_create(10, 1, kTblText, 1, -1); },
       TEDATATYPE},
      {"code -15", [] { return tbl_create(10, 1, -15, 0); }, TEDATATYPE},
      // Sizes are 16-bit words: a longer list would wrap into the other sign
      // and be taken for a variable one (or the reverse).
      {"value list beyond a size word",
       [] { return tbl_create(10, 1, kTblText, 2, 20000, 20000); }, TEKEYSIZE},
      {"key list beyond a size word",
       [] { return tbl_create(10, 3, 16384, 16383, kTblText, 0); }, TEKEYSIZE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handled().clear();
    // Both counts are taken anew for each case, so a record or block left by one refusal is
    // charged to that case alone.
    size_t layouts = tbl_impl::layout_record_count();
    long blocks = tbl_live_blocks();
    EXPECT_EQ(c.create(), nullptr);
    EXPECT_EQ(tbl_errno, c.code);
    EXPECT_EQ(handled(), std::vector<int16_t>{c.code});
    EXPECT_EQ(tbl_impl::layout_record_count(), layouts);
    EXPECT_EQ(tbl_live_blocks(), blocks);
  }
}

TEST_F(CreateTest, OutOfMemoryAtCreation) {
  // The number is how many allocations still succeed: 0 stops the table's own, 1 lets that through
  // and stops the layout record's.
  for (long successes : {0L, 1L}) {
    SCOPED_TRACE(successes == 0 ? "table" : "layout record");
    handled().clear();
    tbl_fail_allocations_after(successes);
    EXPECT_EQ(tbl_create(10, 1, kTblText, 1, 64), nullptr);
    tbl_fail_allocations_after(-1);
    EXPECT_EQ(handled(), std::vector<int16_t>{TEMEM});
  }
}

TEST_F(CreateTest, EqualLayoutsShareOneRecord) {
  size_t before = tbl_impl::layout_record_count();
  tbl_handle a = make(10, 1, kTblText, 1, 64);
  tbl_handle b = make(10, 1, kTblText, 1, 64);
  // A hint of 20 gives mask 7 instead of 3. The mask is part of the layout, so this table needs a
  // second record although its fields are the same.
  tbl_handle other_hint = make(20, 1, kTblText, 1, 64);
  EXPECT_EQ(tbl_impl::layout_record_count(), before + 2);
  const void* shared = tbl_impl::data_of<tbl_impl::TableData>(a)->layout;
  EXPECT_EQ(tbl_impl::data_of<tbl_impl::TableData>(b)->layout, shared);
  EXPECT_EQ(tbl_impl::layout_users(shared), 2);

  ASSERT_EQ(tbl_put(a, "x", nullptr), 1);
  ASSERT_EQ(tbl_put(other_hint, "x", nullptr), 1);
  destroy(a);
  EXPECT_EQ(tbl_impl::layout_record_count(), before + 2);
  EXPECT_EQ(tbl_impl::layout_users(shared), 1);
  // Only the layout is shared, not the entries: "x" was put into a, so b does not have it.
  EXPECT_EQ(tbl_exists(b, "x"), 0) << "b still works on the shared layout";
  destroy(b);
  EXPECT_EQ(tbl_impl::layout_record_count(), before + 1);
  EXPECT_EQ(tbl_exists(other_hint, "x"), 1);
}

// A second tbl_init keeps the tables it finds.
TEST_F(CreateTest, RepeatedInitKeepsTables) {
  tbl_handle t = make(10, 1, kTblText, 1, kTblInt32);
  ASSERT_EQ(tbl_put(t, "k", 5), 1);
  ASSERT_EQ(tbl_init(300, 0, record), 1);
  EXPECT_EQ(tbl_put(t, std::string(250, 'k').c_str(), 6), 1)
      << "the new key buffer is in use";
  int32_t value = 0;
  ASSERT_EQ(tbl_get(t, "k", &value), 1);
  EXPECT_EQ(value, 5);
  tbl_fail_allocations_after(0);
  EXPECT_EQ(tbl_init(0, 0, record), 0);
  tbl_fail_allocations_after(-1);
  EXPECT_EQ(handled(), std::vector<int16_t>{TEMEM});
  // The 250-character key still has to be packed for this lookup, which shows that the buffer from
  // the successful init survived.
  EXPECT_EQ(tbl_exists(t, std::string(250, 'k').c_str()), 1)
      << "a failed init keeps the old buffers";
  ASSERT_EQ(tbl_init(0, 0, record), 1);
}

}  // namespace
