/*
 * Exercises putting, finding, fetching, adding and deleting by key, together with the failures of
 * each. Most tests build a small table, act on it and then check the result, tbl_errno and the
 * codes in handled(). The two error records differ on purpose: a missing key sets tbl_errno but
 * does not reach the handler. Buffer sizes and the allocation limit are set without naming a
 * table, so tests that change them affect whatever runs next until they are set again.
 */
#include <cstring>
#include <string>

#include "table/table_fixture.h"

namespace {

// Its size must match the code 64 in the tables below, since puts and gets copy that many bytes
// through its address.
struct Record {
  char bytes[64];
};

using KeyedTest = TableTest;

// A fixed-size value sits inside the entry, and a put on an existing key copies over it, so an
// address from tbl_find_value outlives the replacement.
TEST_F(KeyedTest, ValueAddressIsWrittenThroughAndSurvivesReplacement) {
  tbl_handle t = make(10, 1, kTblText, 1, 64);
  Record r{};
  std::strcpy(r.bytes, "first");
  ASSERT_EQ(tbl_put(t, "12,34", &r), 1);
  auto* stored = static_cast<Record*>(tbl_find_value(t, "12,34"));
  ASSERT_NE(stored, nullptr);
  EXPECT_STREQ(stored->bytes, "first");

  std::strcpy(stored->bytes, "written in place");
  Record copy{};
  ASSERT_EQ(tbl_get(t, "12,34", &copy), 1);
  EXPECT_STREQ(copy.bytes, "written in place");

  // Rewinding gives the table its position array, so the later check can tell that replacing a
  // value keeps it; adding or deleting an entry would drop it.
  ASSERT_EQ(tbl_rewind(t), 1);
  std::strcpy(r.bytes, "replaced");
  ASSERT_EQ(tbl_put(t, "12,34", &r), 1);
  EXPECT_EQ(tbl_find_value(t, "12,34"), stored) << "fixed value moved";
  EXPECT_STREQ(stored->bytes, "replaced");
  EXPECT_EQ(tbl_has_array(t), 1) << "replacing dropped the array";
  EXPECT_EQ(tbl_count(t), 1u);
  EXPECT_TRUE(handled().empty());
}

TEST_F(KeyedTest, NullAddressStoresAZeroRecord) {
  tbl_handle t = make(10, 1, kTblText, 1, 64);
  Record r;
  // The nonzero fill is stored first, so the zeros found later can only come from the put with a
  // null address.
  std::memset(&r, 0x55, sizeof r);
  ASSERT_EQ(tbl_put(t, "1,1", &r), 1);
  ASSERT_EQ(tbl_put(t, "1,1", nullptr), 1);
  const Record zero{};
  EXPECT_EQ(std::memcmp(tbl_find_value(t, "1,1"), &zero, sizeof zero), 0);
}

TEST_F(KeyedTest, KeyOnlyTableIsASet) {
  tbl_handle t = make(10, 1, kTblText, 0);
  ASSERT_EQ(tbl_put(t, "76703,1234"), 1);
  EXPECT_EQ(tbl_exists(t, "76703,1234"), 1);
  EXPECT_EQ(tbl_exists(t, "76703,1235"), 0);
  // A missed look-up still records its code here, though the handler is not called.
  EXPECT_EQ(tbl_errno, TENOKEY);
  const auto* key = static_cast<const char*>(tbl_find_key(t, "76703,1234"));
  ASSERT_NE(key, nullptr);
  EXPECT_STREQ(key, "76703,1234");
  EXPECT_EQ(tbl_find_value(t, "76703,1234"), key + std::strlen(key) + 1)
      << "the value of a key-only entry starts past the key";
  EXPECT_TRUE(handled().empty()) << "TENOKEY is tolerated by tbl_exists";
}

// An open stream kept by address, as the merger keeps its files.
TEST_F(KeyedTest, AddressValuesKeepWholePointers) {
  tbl_handle t = make(10, 1, kTblText, 1, kTblAddress);
  // Only the addresses of these are used; their values are never read.
  int streams[2];
  ASSERT_EQ(tbl_put(t, "A.M", &streams[1]), 1);
  ASSERT_EQ(tbl_put(t, "LONGNAME.M", nullptr), 1);
  // The stored value is itself a pointer, so its address is a pointer to a pointer.
  auto* in_place = static_cast<int**>(tbl_find_value(t, "A.M"));
  ASSERT_NE(in_place, nullptr);
  EXPECT_EQ(*in_place, &streams[1]);
  int* fetched = nullptr;
  ASSERT_EQ(tbl_get(t, "LONGNAME.M", &fetched), 1);
  EXPECT_EQ(fetched, nullptr);
  *in_place = &streams[0];
  ASSERT_EQ(tbl_get(t, "A.M", &fetched), 1);
  EXPECT_EQ(fetched, &streams[0]);
}

TEST_F(KeyedTest, VariableValuesAreReplacedWhole) {
  tbl_handle t = make(10, 1, kTblText, 2, kTblText, kTblInt32);
  ASSERT_EQ(tbl_put(t, "k", "a fairly long first value", 7), 1);
  // The value packs as "short", its terminator and four number bytes, 10 in all. It gets a block
  // of its own, and the longer one is freed.
  ASSERT_EQ(tbl_put(t, "k", "short", -9), 1);
  char text[40];
  int32_t number = 0;
  ASSERT_EQ(tbl_get(t, "k", text, &number), 1);
  EXPECT_STREQ(text, "short");
  EXPECT_EQ(number, -9);
  // The skipped text is still measured, so the number is read from the right offset, 6 bytes in.
  EXPECT_EQ(tbl_get(t, "k", nullptr, &number), 1) << "a null destination skips";
  EXPECT_EQ(number, -9);
}

TEST_F(KeyedTest, FindOrAddGivesTheStoredOrAZeroValue) {
  struct Case {
    const char* name;
    int16_t value_code;
    // Length of the value's shortest packed form: a lone terminator for text, a zero length word
    // for a counted block, otherwise the full width.
    size_t zero_bytes;
  };
  const Case cases[] = {
      {"text value", -2, 1},
      {"counted value", -3, 2},
      {"fixed record", 64, 64},
      {"number", -6, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tbl_handle t = make(10, 1, -2, 1, c.value_code);
    auto* added = static_cast<uint8_t*>(tbl_find_or_add(t, "new"));
    ASSERT_NE(added, nullptr);
    for (size_t i = 0; i < c.zero_bytes; ++i) EXPECT_EQ(added[i], 0) << i;
    EXPECT_EQ(tbl_count(t), 1u);
    // The same address shows that the second call found the entry made by the first.
    EXPECT_EQ(tbl_find_or_add(t, "new"), added) << "second call adds again";
    EXPECT_EQ(tbl_count(t), 1u);
  }
}

TEST_F(KeyedTest, DeleteRemovesTheEntryAndDropsTheArray) {
  tbl_handle t = make(10, 1, kTblText, 1, kTblText);
  ASSERT_EQ(tbl_put(t, "a", "one"), 1);
  ASSERT_EQ(tbl_put(t, "b", "two"), 1);
  // Without an array to begin with, the check after the delete would prove nothing.
  ASSERT_EQ(tbl_rewind(t), 1);
  EXPECT_EQ(tbl_delete(t, "a"), 1);
  EXPECT_EQ(tbl_exists(t, "a"), 0);
  EXPECT_EQ(tbl_count(t), 1u);
  EXPECT_EQ(tbl_has_array(t), 0);
  EXPECT_EQ(tbl_delete(t, "a"), 0);
  EXPECT_EQ(tbl_errno, TENOKEY);
  EXPECT_TRUE(handled().empty()) << "TENOKEY is tolerated by tbl_delete";
}

// The staging buffers hold at most one byte less than their size.
TEST_F(KeyedTest, PackedKeysAndValuesMustFitTheirBuffers) {
  tbl_handle key_table = make(10, 1, kTblText, 0);
  tbl_handle value_table = make(10, 1, kTblText, 1, kTblText);
  struct Case {
    const char* name;
    tbl_handle t;
    size_t length;
    int expected;
  };
  // The terminator counts: 198 characters pack to 199 bytes and fit, while 199 pack to 200, which
  // reaches the buffer size and is refused.
  const Case cases[] = {
      {"198-character key", key_table, 198, 1},
      {"199-character key", key_table, 199, 0},
      {"198-character value", value_table, 198, 1},
      {"199-character value", value_table, 199, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tables and the handler's record are shared by the cases, so codes from an earlier one
    // must go.
    handled().clear();
    std::string text(c.length, 'x');
    int result = c.t == key_table ? tbl_put(c.t, text.c_str())
                                  : tbl_put(c.t, "k", text.c_str());
    EXPECT_EQ(result, c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(tbl_errno, TEKEYSIZE);
      EXPECT_EQ(handled(), std::vector<int16_t>{TEKEYSIZE});
    } else {
      EXPECT_TRUE(handled().empty());
    }
  }
}

TEST_F(KeyedTest, SmallBuffersLimitFieldsOfEveryKind) {
  // A packed key must stay below 5 bytes and a packed value below 3.
  ASSERT_EQ(tbl_init(5, 3, record), 1);
  tbl_handle t = make(10, 2, kTblInt16, kTblInt16, 1, kTblInt16);
  EXPECT_EQ(tbl_put(t, 1, 2, 3), 1) << "4 key bytes and 2 value bytes fit";
  tbl_handle wide = make(10, 1, kTblInt32, 1, kTblInt32);
  EXPECT_EQ(tbl_put(wide, 1, 2), 0) << "a 4-byte value needs 5 bytes";
  EXPECT_EQ(tbl_errno, TEKEYSIZE);
  ASSERT_EQ(tbl_init(0, 0, record), 1);
}

// Failures while packing a key in tbl_find_or_add are answered without the
// handler; failures while adding are reported.
TEST_F(KeyedTest, FindOrAddReportsOnlyFailuresOfTheAdding) {
  EXPECT_EQ(tbl_find_or_add(nullptr, "k"), nullptr);
  EXPECT_EQ(tbl_errno, TENOENT);
  tbl_handle t = make(10, 1, kTblText, 1, kTblText);
  // The key fails to pack before anything is added; tbl_find_or_add then sets tbl_errno directly
  // and bypasses the handler.
  EXPECT_EQ(tbl_find_or_add(t, std::string(199, 'k').c_str()), nullptr);
  EXPECT_EQ(tbl_errno, TEKEYSIZE);
  EXPECT_TRUE(handled().empty());
  tbl_fail_allocations_after(0);
  EXPECT_EQ(tbl_find_or_add(t, "k"), nullptr);
  // A single code here also confirms that the two failures above stayed silent.
  EXPECT_EQ(handled(), std::vector<int16_t>{TEMEM});
}

// Allocations of a put into a table of one bucket that already holds an
// entry: the entry record, then (for a variable value) its value block.
TEST_F(KeyedTest, OutOfMemoryLeavesTheTableConsistent) {
  struct Case {
    const char* name;
    bool existing;  // replace "old" rather than add "new"
    long successes;
  };
  // With no successes the first allocation fails: the entry record for a new key, or the value
  // block when replacing. One success lets the new record through and fails its value block, so
  // the linked entry has to be taken out again.
  const Case cases[] = {
      {"entry record of a new key", false, 0},
      {"value block of a new key", false, 1},
      {"value block of a replaced value (the entry goes)", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handled().clear();
    // With a single bucket both keys share one chain, so taking out "new" must leave "old" linked.
    tbl_handle t = make(1, 1, kTblText, 1, kTblText);
    ASSERT_EQ(tbl_put(t, "old", "value"), 1);
    const char* key = c.existing ? "old" : "new";
    tbl_fail_allocations_after(c.successes);
    EXPECT_EQ(tbl_put(t, key, "other"), 0);
    // The limit would last beyond this put, so it is lifted before the checks use the table again.
    tbl_fail_allocations_after(-1);
    EXPECT_EQ(handled(), std::vector<int16_t>{TEMEM});
    EXPECT_EQ(tbl_exists(t, key), 0);
    // Replacing frees the old block before asking for the new one, so a failure costs the entry
    // and leaves 0. A failed addition leaves just "old".
    EXPECT_EQ(tbl_count(t), c.existing ? 0u : 1u);
    EXPECT_EQ(tbl_rewind(t), 1) << "the chains still walk";
    EXPECT_EQ(tbl_array_size(t), tbl_count(t));
  }
}

TEST_F(KeyedTest, ArgumentListsMustFitTheLayout) {
  tbl_handle t = make(10, 1, kTblText, 1, kTblInt32);
  struct Case {
    const char* name;
    int result;
    int16_t code;
  };
  // Braced initialisers run in order, so the handler's codes line up with the cases.
  const Case cases[] = {
      {"value missing", tbl_put(t, "k"), TEMKEYVAL},
      {"one value too many", tbl_put(t, "k", 1, 2), TEMKEYVAL},
      {"number for a text", tbl_put(t, 5, 1), TEDATATYPE},
      {"address for a number", tbl_put(t, "k", "1"), TEDATATYPE},
      {"destination missing", tbl_get(t, "k"), TEMKEYVAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, 0);
  }
  std::vector<int16_t> codes;
  for (const Case& c : cases) codes.push_back(c.code);
  EXPECT_EQ(handled(), codes);
  // Key and value are both packed before an entry is added, so even the bad value behind a good
  // key leaves nothing.
  EXPECT_EQ(tbl_count(t), 0u);
}

TEST_F(KeyedTest, NullTableGivesNoEnt) {
  int32_t n = 0;
  // The table is loaded before arguments are counted or packed, so a null one gives TENOENT
  // whatever follows. The pointer result is turned into 0 for null, to be checked like the others.
  const int results[] = {
      tbl_put(nullptr, "k"),
      tbl_exists(nullptr, "k"),
      tbl_get(nullptr, "k", &n),
      tbl_delete(nullptr, "k"),
      tbl_destroy(nullptr),
      static_cast<int>(tbl_count(nullptr)),
      tbl_find_value(nullptr, "k") != nullptr,
  };
  for (size_t i = 0; i < std::size(results); ++i) {
    EXPECT_EQ(results[i], 0) << "operation " << i;
  }
  EXPECT_EQ(handled(), std::vector<int16_t>(std::size(results), TENOENT));
}

}  // namespace
