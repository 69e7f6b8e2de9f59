/*
 * Checks the position array through its three ways in: walking with a current slot, addressing a
 * slot by number, and holding an entry handle. The fixture fills one small table whose bucket
 * order is known, so the tests can name the slot of each key. The recurring question is what
 * happens to the array: replacing a value keeps it, deleting through it empties a slot, adding a
 * key drops it. Most tests also compare handled() with the codes expected, since some failures set
 * tbl_errno without reaching the handler.
 */
#include <string>
#include <vector>

#include "table/table_fixture.h"

namespace {

using Keys = std::vector<std::string>;

// Supplies a table of five text keys with the values 0 to 4 in the order they are put. Each new
// key goes to the head of its chain, so "b" comes before the older "12,34" and the slots are: 0
// "d", 1 "a", 2 "b", 3 "12,34", 4 "c". The slot numbers in the tests depend on this order.
class PositionsTest : public TableTest {
 protected:
  // Four buckets: "d" sums to bucket 0, "a" to 1, "b" and "12,34" (0xF6)
  // to 2, "c" to 3.
  void SetUp() override {
    TableTest::SetUp();
    // A hint of 10 gives mask 3, hence the four buckets.
    t_ = make(10, 1, kTblText, 1, kTblInt32);
    int32_t n = 0;
    for (const char* k : {"12,34", "c", "a", "d", "b"}) tbl_put(t_, k, n++);
  }
  tbl_handle t_ = nullptr;
};

TEST_F(PositionsTest, WalkGoesBucketByBucketNewestFirst) {
  EXPECT_EQ(walk(t_), (Keys{"d", "a", "b", "12,34", "c"}));
  Keys backwards;
  ASSERT_EQ(tbl_to_end(t_), 1);
  while (tbl_prev_keep(t_)) {
    backwards.emplace_back(static_cast<const char*>(tbl_cur_key(t_)));
  }
  EXPECT_EQ(backwards, (Keys{"c", "12,34", "b", "a", "d"}));
  EXPECT_EQ(tbl_errno, TEBOT);
  EXPECT_TRUE(handled().empty());
}

// The plain moves drop the array when they run off an end, so one more move has nothing to walk
// and reports TENOARRAY. The _keep moves leave the array and stay at the end, so one more move
// gives the same end code, which is tolerated and not handled.
TEST_F(PositionsTest, RunningOffAnEndDropsTheArrayUnlessKept) {
  struct Case {
    const char* name;
    int (*start)(tbl_handle);
    int (*move)(tbl_handle);
    int16_t code;
    bool kept;
  };
  const Case cases[] = {
      {"tbl_next", tbl_rewind, tbl_next, TEEOT, false},
      {"tbl_next_keep", tbl_rewind, tbl_next_keep, TEEOT, true},
      {"tbl_prev", tbl_to_end, tbl_prev, TEBOT, false},
      {"tbl_prev_keep", tbl_to_end, tbl_prev_keep, TEBOT, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handled().clear();
    ASSERT_EQ(c.start(t_), 1);
    int moves = 0;
    while (c.move(t_)) ++moves;
    EXPECT_EQ(moves, 5);
    EXPECT_EQ(tbl_errno, c.code);
    EXPECT_EQ(tbl_has_array(t_), c.kept ? 1 : 0);
    if (c.kept) {
      EXPECT_EQ(c.move(t_), 0) << "stays at the end";
      EXPECT_EQ(tbl_errno, c.code);
    } else {
      EXPECT_EQ(c.move(t_), 0);
      EXPECT_EQ(tbl_errno, TENOARRAY);
    }
    EXPECT_EQ(handled(), c.kept ? std::vector<int16_t>{}
                                : std::vector<int16_t>{TENOARRAY});
    // Makes the next case start without an array, so that its start function has to build one.
    tbl_drop_array(t_);
  }
}

TEST_F(PositionsTest, EmptyTableRunsOffAtOnce) {
  tbl_handle empty = make(10, 1, kTblText, 0);
  // Rewinding an empty table succeeds with an array of no slots; the first move then meets the end
  // and drops it.
  ASSERT_EQ(tbl_rewind(empty), 1);
  EXPECT_EQ(tbl_next(empty), 0);
  EXPECT_EQ(tbl_errno, TEEOT);
  EXPECT_TRUE(handled().empty());
  EXPECT_EQ(tbl_next(empty), 0);
  EXPECT_EQ(handled(), std::vector<int16_t>{TENOARRAY});
}

TEST_F(PositionsTest, AddingDuringAWalkDropsTheArrayReplacingDoesNot) {
  ASSERT_EQ(tbl_rewind(t_), 1);
  ASSERT_EQ(tbl_next(t_), 1);
  ASSERT_EQ(tbl_put(t_, "d", 40), 1);
  EXPECT_EQ(tbl_next(t_), 1) << "a replaced value keeps the walk";
  // A new key has no slot in the existing array, so the array is dropped and the walk cannot go
  // on.
  ASSERT_EQ(tbl_put(t_, "e", 41), 1);
  EXPECT_EQ(tbl_next(t_), 0);
  EXPECT_EQ(tbl_errno, TENOARRAY);
  EXPECT_EQ(handled(), std::vector<int16_t>{TENOARRAY});
}

TEST_F(PositionsTest, RewindReusesTheArrayAndBuildArrayRenews) {
  ASSERT_EQ(tbl_build_array(t_), 1);
  ASSERT_EQ(tbl_at_delete(t_, 0), 1);
  ASSERT_EQ(tbl_rewind(t_), 1);
  EXPECT_EQ(tbl_array_size(t_), 5u) << "rewind kept the emptied slot";
  ASSERT_EQ(tbl_build_array(t_), 1);
  EXPECT_EQ(tbl_array_size(t_), 4u);
}

TEST_F(PositionsTest, PositionalDeleteEmptiesItsSlot) {
  ASSERT_EQ(tbl_build_array(t_), 1);
  ASSERT_EQ(tbl_at_delete(t_, 3), 1);  // "12,34"
  EXPECT_EQ(tbl_exists(t_, "12,34"), 0);
  EXPECT_EQ(tbl_at_valid(t_, 3), 0);
  EXPECT_EQ(tbl_errno, TEDELETED);
  EXPECT_EQ(tbl_at_delete(t_, 3), 0);
  EXPECT_EQ(tbl_errno, TEDELETED);
  EXPECT_TRUE(handled().empty()) << "TEDELETED is tolerated by both";
  EXPECT_EQ(tbl_count(t_), 4u);
  EXPECT_EQ(tbl_array_size(t_), 5u);
  // The walk steps over the emptied slot and leaves the array in place; otherwise the next check
  // would get TENOARRAY instead of TEDELETED.
  EXPECT_EQ(walk(t_), (Keys{"d", "a", "b", "c"}));

  EXPECT_EQ(tbl_at_value(t_, 3), nullptr);
  // Slots 0 to 4 exist, emptied ones included, so 5 is the first index out of range. Unlike
  // TEDELETED, TEINDEX is handled here.
  EXPECT_EQ(tbl_at_valid(t_, 5), 0);
  EXPECT_EQ(handled(), (std::vector<int16_t>{TEDELETED, TEINDEX}));
}

TEST_F(PositionsTest, CurrentEntryOperations) {
  ASSERT_EQ(tbl_rewind(t_), 1);
  EXPECT_EQ(tbl_cur_value(t_), nullptr);
  EXPECT_EQ(handled(), std::vector<int16_t>{TEINDEX}) << "before the first";
  handled().clear();

  ASSERT_EQ(tbl_next(t_), 1);
  ASSERT_EQ(tbl_next(t_), 1);  // "a", value 2
  char key[8];
  int32_t value = 0;
  ASSERT_EQ(tbl_cur_get(t_, key, &value), 1);
  EXPECT_STREQ(key, "a");
  EXPECT_EQ(value, 2);
  ASSERT_EQ(tbl_cur_set(t_, 20), 1);
  ASSERT_EQ(tbl_cur_values(t_, &value), 1);
  EXPECT_EQ(value, 20);
  EXPECT_EQ(tbl_cur_entry(t_), tbl_find_entry(t_, "a"));
  // The current position stays on the emptied slot 1: reading it reports TEDELETED, and the next
  // move goes to slot 2.
  ASSERT_EQ(tbl_cur_delete(t_), 1);
  EXPECT_EQ(tbl_cur_keys(t_, key), 0);
  EXPECT_EQ(tbl_next(t_), 1) << "the walk goes on past the emptied slot";
  EXPECT_STREQ(static_cast<const char*>(tbl_cur_key(t_)), "b");
  EXPECT_EQ(handled(), std::vector<int16_t>{TEDELETED});
}

TEST_F(PositionsTest, SlotOperationsNeedAnArray) {
  int32_t value = 0;
  // A braced list is evaluated from left to right, and each of the five calls must report
  // TENOARRAY exactly once.
  const int results[] = {
      tbl_at_valid(t_, 0),
      tbl_at_values(t_, 0, &value),
      tbl_cur_set(t_, 1),
      tbl_next(t_),
      static_cast<int>(tbl_array_size(t_)),
  };
  for (size_t i = 0; i < std::size(results); ++i) {
    EXPECT_EQ(results[i], 0) << "operation " << i;
  }
  EXPECT_EQ(handled(), std::vector<int16_t>(std::size(results), TENOARRAY));
  EXPECT_EQ(tbl_has_array(t_), 0);
  EXPECT_EQ(handled().size(), std::size(results)) << "tolerated";
}

TEST_F(PositionsTest, EntryHandles) {
  tbl_entry e = tbl_find_entry(t_, "b");
  ASSERT_NE(e, nullptr);
  char key[8];
  int32_t value = 0;
  ASSERT_EQ(tbl_ent_get(t_, e, key, &value), 1);
  EXPECT_STREQ(key, "b");
  EXPECT_EQ(value, 4);
  ASSERT_EQ(tbl_ent_set(t_, e, 44), 1);
  EXPECT_EQ(*static_cast<int32_t*>(tbl_ent_value(t_, e)), 44);
  EXPECT_STREQ(static_cast<const char*>(tbl_ent_key(t_, e)), "b");

  // An entry of another table with the same layout is not this table's.
  tbl_handle other = make(10, 1, kTblText, 1, kTblInt32);
  ASSERT_EQ(tbl_put(other, "b", 1), 1);
  EXPECT_EQ(tbl_ent_delete(t_, tbl_find_entry(other, "b")), 0);
  EXPECT_EQ(handled(), std::vector<int16_t>{TENOKEY});

  // The array has to exist before the delete, so that the test can see slot 2 emptied rather than
  // the array dropped. The handle e must not be used after the delete.
  ASSERT_EQ(tbl_rewind(t_), 1);
  ASSERT_EQ(tbl_ent_delete(t_, e), 1);
  EXPECT_EQ(tbl_at_valid(t_, 2), 0) << "its slot was emptied";
  EXPECT_EQ(tbl_count(t_), 4u);
  EXPECT_EQ(tbl_count(other), 1u);
}

TEST_F(PositionsTest, FailedVariableSetKeepsTheOldValue) {
  tbl_handle t = make(10, 1, kTblText, 1, kTblText);
  ASSERT_EQ(tbl_put(t, "k", "old"), 1);
  ASSERT_EQ(tbl_rewind(t), 1);
  ASSERT_EQ(tbl_next(t), 1);
  // Setting a variable-length value needs an allocation even though "new" is as long as "old".
  // When it fails, the entry must still hold the old text.
  tbl_fail_allocations_after(0);
  EXPECT_EQ(tbl_cur_set(t, "new"), 0);
  tbl_fail_allocations_after(-1);
  EXPECT_EQ(handled(), std::vector<int16_t>{TEMEM});
  EXPECT_STREQ(static_cast<const char*>(tbl_cur_value(t)), "old");
  ASSERT_EQ(tbl_at_set(t, 0, "new"), 1);
  // The value was set by slot but is looked up by key, so the bucket chain must lead to the new
  // text too.
  EXPECT_STREQ(static_cast<const char*>(tbl_find_value(t, "k")), "new");
}

}  // namespace
