#include "table/key_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "table/library_state.h"
#include "table/table_fixture.h"

namespace {

using tbl_impl::KeyIndex;

std::vector<tbl_entry> held_under(const KeyIndex& index, uint32_t hash) {
  std::vector<tbl_entry> found;
  uint32_t slot = 0;
  while (tbl_entry e = tbl_impl::index_next_with_hash(index, hash, &slot)) {
    found.push_back(e);
  }
  return found;
}

using KeyIndexTest = TableTest;

// Hashes crowded onto few home slots, runs that wrap round the array's end
// and shared hashes: after every addition and removal each entry is found
// under its own hash and nothing removed is found.
TEST_F(KeyIndexTest, FindsWhatItHoldsThroughCrowdingAndRemoval) {
  std::vector<tbl_entry_record> records(300);
  std::map<tbl_entry, uint32_t> held;
  KeyIndex index{};
  auto check = [&](const std::string& step) {
    ASSERT_EQ(index.size, held.size()) << step;
    for (const auto& [e, hash] : held) {
      std::vector<tbl_entry> found = held_under(index, hash);
      ASSERT_EQ(std::count(found.begin(), found.end(), e), 1) << step;
      for (tbl_entry other : found) {
        auto it = held.find(other);
        ASSERT_TRUE(it != held.end() && it->second == hash) << step;
      }
    }
  };
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int step = 0; step < 2000; ++step) {
    size_t pick = (next() >> 8) % records.size();
    tbl_entry e = &records[pick];
    std::string what = "step " + std::to_string(step);
    if (held.count(e)) {
      tbl_impl::index_remove(index, e, held[e]);
      held.erase(e);
    } else {
      // Homes near the top of any power-of-two array, so runs wrap.
      uint32_t hash = 0xFFFFFFF8u + (next() >> 12) % 12;
      ASSERT_TRUE(tbl_impl::index_add(index, e, hash)) << what;
      held[e] = hash;
    }
    check(what);
  }
  tbl_impl::index_free(index);
}

// Look-ups agree with the walk at every size the table passes through, as
// entries come and go by key and by position.
TEST_F(KeyIndexTest, LookUpsAgreeWithTheWalk) {
  tbl_handle t = make(10, 1, kTblText, 1, kTblInt32);
  std::map<std::string, int32_t> model;
  auto agree = [&](const std::string& step) {
    std::vector<std::string> walked = walk(t);
    ASSERT_EQ(walked.size(), model.size()) << step;
    for (const std::string& key : walked) {
      auto* value = static_cast<int32_t*>(tbl_find_value(t, key.c_str()));
      ASSERT_NE(value, nullptr) << step << ": " << key;
      EXPECT_EQ(*value, model[key]) << step << ": " << key;
    }
    for (int absent = 0; absent < 3; ++absent) {
      std::string key = "absent" + std::to_string(absent);
      EXPECT_EQ(tbl_exists(t, key.c_str()), 0) << step;
    }
  };
  for (int32_t i = 0; i < 400; ++i) {
    std::string key = std::to_string(70000 + i * 13 % 997) + ",1";
    ASSERT_EQ(tbl_put(t, key.c_str(), i), 1);
    model[key] = i;
    if (i % 7 == 3) {
      std::string gone = std::to_string(70000 + (i - 3) * 13 % 997) + ",1";
      ASSERT_EQ(tbl_delete(t, gone.c_str()), 1);
      model.erase(gone);
    }
    agree("after " + key);
  }
  tbl_rewind(t);
  for (tbl_pos p = 0; p < 50; p += 3) {
    model.erase(static_cast<const char*>(tbl_at_key(t, p)));
    ASSERT_EQ(tbl_at_delete(t, p), 1);
  }
  agree("after positional deletes");
  EXPECT_TRUE(handled().empty());
}

}  // namespace
