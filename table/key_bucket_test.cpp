#include <algorithm>
#include <string>
#include <vector>

#include "table/table_fixture.h"

namespace {

using Keys = std::vector<std::string>;

using KeyBucketTest = TableTest;

// The walk can be told from the buckets and the order of addition alone,
// at every size the table passes through.
TEST_F(KeyBucketTest, BucketAndAgeGiveTheWalkingOrder) {
  tbl_handle t = make(10, 1, kTblText, 1, kTblInt32);
  struct Added {
    std::string key;
    uint32_t bucket;
    int order;
  };
  std::vector<Added> added;
  for (int i = 0; i < 60; ++i) {
    std::string key = std::to_string(i * 37 % 101) + "," + std::to_string(i);
    ASSERT_EQ(tbl_put(t, key.c_str(), int32_t{i}), 1);
    uint32_t bucket = 99;
    ASSERT_EQ(tbl_key_bucket(t, &bucket, key.c_str()), 1) << key;
    added.push_back({key, bucket, i});
    std::vector<Added> expected = added;
    std::sort(
        expected.begin(), expected.end(), [](const Added& a, const Added& b) {
          return a.bucket != b.bucket ? a.bucket < b.bucket : a.order > b.order;
        });
    Keys order;
    for (const Added& a : expected) order.push_back(a.key);
    ASSERT_EQ(walk(t), order) << "after " << key;
  }
  EXPECT_TRUE(handled().empty());
}

TEST_F(KeyBucketTest, AnAbsentKeyHasTheBucketItWouldBeAddedTo) {
  tbl_handle t = make(10, 1, kTblText, 0);
  // "d" sums to 0x64, bucket 0 of 4; "b" to 0x62, bucket 2.
  for (const auto& [key, bucket] :
       {std::pair<const char*, uint32_t>{"d", 0}, {"b", 2}}) {
    SCOPED_TRACE(key);
    uint32_t found = 99;
    ASSERT_EQ(tbl_key_bucket(t, &found, key), 1);
    EXPECT_EQ(found, bucket);
  }
  EXPECT_EQ(tbl_count(t), 0u);
  EXPECT_TRUE(handled().empty());
}

// The bucket is the byte sum of the whole packed key, terminator included,
// for keys short and long, of high bytes and low, packed as one text or as
// a block of the same bytes.
TEST_F(KeyBucketTest, TheBucketIsTheByteSumOfTheWholeKey) {
  tbl_handle text = make(32767, 1, kTblText, 0);
  for (size_t length = 1; length <= 40; ++length) {
    SCOPED_TRACE(length);
    std::string key;
    for (size_t i = 0; i < length; ++i) {
      key += static_cast<char>(length % 3 == 0 ? 0xFF : 0x7F + i * 13 % 128);
    }
    uint32_t sum = 0;
    for (char c : key) sum += static_cast<uint8_t>(c);
    const uint32_t expected = sum & 8191;  // 8,192 buckets
    uint32_t bucket = 0;
    ASSERT_EQ(tbl_key_bucket(text, &bucket, key.c_str()), 1);
    EXPECT_EQ(bucket, expected);
    const int16_t words[] = {1, static_cast<int16_t>(length + 1), 0};
    tbl_handle block = tbl_core::create(32767, words, std::size(words));
    const tbl_field as_block{true, key.c_str(), 0};
    ASSERT_EQ(tbl_core::key_bucket(block, &bucket, &as_block, 1), 1);
    EXPECT_EQ(bucket, expected);
    tbl_destroy(block);
  }
  EXPECT_TRUE(handled().empty());
}

TEST_F(KeyBucketTest, ErrorsAreThoseOfALookup) {
  tbl_handle t = make(10, 1, kTblText, 0);
  uint32_t bucket = 7;
  struct Case {
    const char* name;
    int result;
    int16_t code;
  } cases[] = {
      {"no table", tbl_key_bucket(nullptr, &bucket, "a"), TENOENT},
      {"two key fields", tbl_key_bucket(t, &bucket, "a", "b"), TEMKEYVAL},
      {"a number for a text", tbl_key_bucket(t, &bucket, 5), TEDATATYPE},
  };
  ASSERT_EQ(handled().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(cases[i].result, 0);
    EXPECT_EQ(handled()[i], cases[i].code);
  }
  EXPECT_EQ(bucket, 7u);
}

}  // namespace
