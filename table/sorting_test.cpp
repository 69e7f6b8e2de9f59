/*
 * Checks the order tbl_sort gives, both with its built-in key comparison and with a caller's
 * function. The first test builds tables straight from code lists and field arrays, so one loop
 * covers the different key types. The others use ordinary tables to cover comparison by slot,
 * emptied slots and a large count. Sorting rearranges the entry references in the position array
 * and not the bucket chains, so results are read by slot or by a walk that keeps the array.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "table/table_fixture.h"

namespace {

using Fields = std::vector<tbl_field>;

tbl_field address(const void* p) { return {true, p, 0}; }
tbl_field number(int64_t n) { return {false, nullptr, n}; }

#pragma pack(push, 1)
// A counted block as a key field takes it: a 16-bit length directly followed by the bytes, of
// which only the first length ones count.
struct Counted {
  uint16_t length;
  char bytes[4];
};
#pragma pack(pop)

const Counted kEmpty{0, ""}, kA{1, "a"}, kAb{2, "ab"}, kB{1, "b"};
const uint8_t kLowHigh[] = {0x01, 0xFF}, kHighLow[] = {0xFF, 0x01},
              kLowLow[] = {0x01, 0x02};

using SortTest = TableTest;

// Keys are put in the listed order; `sorted` gives the order of their
// indexes after tbl_sort without a comparison function.
TEST_F(SortTest, OrdersKeysByTheirFieldTypes) {
  struct Case {
    const char* name;
    std::vector<int16_t> codes;
    std::vector<Fields> keys;
    std::vector<size_t> sorted;
  };
  const Case cases[] = {
      {"fixed blocks, unsigned bytes",
       {2},
       {{address(kLowHigh)}, {address(kHighLow)}, {address(kLowLow)}},
       {2, 0, 1}},
      {"texts, unsigned to the terminator",
       {-2},
       {{address("b")},
        {address("")},
        {address("ab")},
        {address("\xe9")},
        {address("a")}},
       {1, 4, 2, 0, 3}},
      {"counted blocks, shorter first on a common prefix",
       {-3},
       {{address(&kAb)}, {address(&kA)}, {address(&kEmpty)}, {address(&kB)}},
       {2, 1, 0, 3}},
      {"32-bit signed",
       {-6},
       {{number(5)}, {number(-70000)}, {number(70000)}, {number(0)}},
       {1, 3, 0, 2}},
      {"16-bit signed",
       {-7},
       {{number(300)}, {number(-2)}, {number(0)}},
       {1, 2, 0}},
      {"8-bit signed",
       {-9},
       {{number(-1)}, {number(127)}, {number(-128)}, {number(0)}},
       {2, 0, 3, 1}},
      {"16-bit unsigned",
       {-12},
       {{number(0xFFFF)}, {number(1)}, {number(0x8000)}},
       {1, 2, 0}},
      {"address-like, low 16 bits then the whole value",
       {-11},
       {{number(0x10002)}, {number(0x30001)}, {number(0x20001)}},
       {2, 1, 0}},
      {"text then number: the text's terminator is stepped over",
       {-2, -7},
       {{address("a"), number(5)},
        {address("a"), number(-1)},
        {address(""), number(9)},
        {address("b"), number(-9)}},
       {2, 1, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The words are laid out as describe_layout reads them: key count, key codes, then a value
    // count of 0.
    std::vector<int16_t> words{static_cast<int16_t>(c.codes.size())};
    words.insert(words.end(), c.codes.begin(), c.codes.end());
    words.push_back(0);
    tbl_handle t = tbl_core::create(0, words.data(), words.size());
    ASSERT_NE(t, nullptr);
    std::vector<const void*> stored;
    for (const Fields& key : c.keys) {
      ASSERT_EQ(tbl_core::put(t, key.data(), key.size()), 1);
      // Remembers where each key is stored, by put order. The addresses identify entries after the
      // sort, so they must not change with later puts or with the sort itself.
      stored.push_back(tbl_core::find_key(t, key.data(), key.size()));
    }
    // These tables have at most five entries, below kSmallRun, so only the insertion sort runs
    // here.
    ASSERT_EQ(tbl_sort(t, nullptr), 1);
    ASSERT_EQ(tbl_array_size(t), c.sorted.size());
    for (tbl_pos i = 0; i < c.sorted.size(); ++i) {
      EXPECT_EQ(tbl_at_key(t, i), stored[c.sorted[i]]) << "position " << i;
    }
    tbl_destroy(t);
  }
  EXPECT_TRUE(handled().empty());
}

TEST_F(SortTest, ComparisonFunctionReadsTheSlotsItIsGiven) {
  tbl_handle t = make(0, 1, kTblText, 1, kTblInt32);
  // Fifteen entries are more than kSmallRun, so at least one partition runs and the function is
  // also given the pivot's slot.
  const int32_t values[] = {3, 9, 1, 7, 5, 2, 8, 6, 4, 0, 11, 10, 13, 12, 14};
  for (int32_t v : values) {
    ASSERT_EQ(tbl_put(t, std::to_string(v * 37).c_str(), v), 1);
  }
  auto by_value_descending = [t](tbl_pos a, tbl_pos b) {
    int32_t va = *static_cast<int32_t*>(tbl_at_value(t, a));
    int32_t vb = *static_cast<int32_t*>(tbl_at_value(t, b));
    // The values lie between 0 and 14, so the difference cannot overflow.
    return vb - va;
  };
  ASSERT_EQ(tbl_sort(t, by_value_descending), 1);
  std::vector<int32_t> order;
  // Rewinding reuses the sorted array, so the walk follows the sorted order and not the buckets.
  tbl_rewind(t);
  while (tbl_next_keep(t))
    order.push_back(*static_cast<int32_t*>(tbl_cur_value(t)));
  EXPECT_EQ(order, (std::vector<int32_t>{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4,
                                         3, 2, 1, 0}));
  EXPECT_TRUE(handled().empty());
}

TEST_F(SortTest, EmptiedSlotsAreRebuiltAway) {
  tbl_handle t = make(10, 1, kTblText, 0);
  for (const char* k : {"c", "a", "d", "b"}) ASSERT_EQ(tbl_put(t, k), 1);
  ASSERT_EQ(tbl_build_array(t), 1);
  // Slot 1 holds "a". The array keeps 4 slots while the count falls to 3, and this mismatch makes
  // tbl_sort build a new array first.
  ASSERT_EQ(tbl_at_delete(t, 1), 1);
  ASSERT_EQ(tbl_sort(t, nullptr), 1);
  EXPECT_EQ(tbl_array_size(t), 3u);
  EXPECT_EQ(walk(t).size(), 3u);
  std::vector<std::string> keys = walk(t);
  // A freshly built array would give "d", "b", "c", so this also shows that the walks before it
  // kept the sorted one.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

// 100,000 entries in 32 buckets: every one is found again and the sort puts
// them in order.
TEST_F(SortTest, LargeTableOf32Buckets) {
  tbl_handle t = make(0, 1, kTblInt32, 1, kTblInt32);
  constexpr int32_t kCount = 100000;
  for (int32_t i = 0; i < kCount; ++i) {
    // 7919 shares no factor with 100000, so the products modulo kCount take each value from 0 to
    // 99999 once, in scattered order. The keys run from -50000 to 49999 without duplicates; i = 1
    // gives 7919 - 50000 = -42081.
    int32_t key = static_cast<int32_t>((i * 7919LL) % kCount) - kCount / 2;
    ASSERT_EQ(tbl_put(t, key, i), 1);
  }
  ASSERT_EQ(tbl_count(t), static_cast<uint32_t>(kCount));
  // Samples 101 entries, as each lookup may have to search a chain of about 3125.
  for (int32_t i = 0; i < kCount; i += 997) {
    int32_t key = static_cast<int32_t>((i * 7919LL) % kCount) - kCount / 2;
    int32_t value = -1;
    ASSERT_EQ(tbl_get(t, key, &value), 1) << key;
    EXPECT_EQ(value, i);
  }
  ASSERT_EQ(tbl_sort(t, nullptr), 1);
  for (tbl_pos p = 0; p < static_cast<tbl_pos>(kCount); ++p) {
    int32_t key = 0;
    ASSERT_EQ(tbl_at_keys(t, p, &key), 1);
    // With no gaps in the keys, slot p must hold p - 50000.
    ASSERT_EQ(key, static_cast<int32_t>(p) - kCount / 2) << "position " << p;
  }
}

}  // namespace
