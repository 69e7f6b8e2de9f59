// Test support: a fixture that installs a handler recording every code it is
// called with, and checks on tear-down that the tables a test made left no
// block behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/handle_block.h"
#include "table/table.h"

class TableTest : public ::testing::Test {
 protected:
  static std::vector<int16_t>& handled() {
    static std::vector<int16_t> codes;
    return codes;
  }
  static void record(int16_t code) { handled().push_back(code); }

  void SetUp() override {
    tbl_fail_allocations_after(-1);
    ASSERT_EQ(tbl_init(0, 0, record), 1);
    handled().clear();
    tbl_errno = TEOK;
    blocks_before_ = tbl_live_blocks();
  }

  void TearDown() override {
    tbl_fail_allocations_after(-1);
    for (tbl_handle t : tables_) tbl_destroy(t);
    EXPECT_EQ(tbl_live_blocks(), blocks_before_) << "blocks left behind";
  }

  // A table destroyed at tear-down.
  template <class... Words>
  tbl_handle make(int16_t hint, Words... words) {
    tbl_handle t = tbl_create(hint, words...);
    if (t != nullptr) tables_.push_back(t);
    return t;
  }

  // Destroys a table made by make() before tear-down.
  void destroy(tbl_handle t) {
    for (auto it = tables_.begin(); it != tables_.end(); ++it) {
      if (*it == t) {
        tables_.erase(it);
        break;
      }
    }
    tbl_destroy(t);
  }

  // The keys of a walk from the start with tbl_next_keep, as texts.
  static std::vector<std::string> walk(tbl_handle t) {
    std::vector<std::string> keys;
    tbl_rewind(t);
    while (tbl_next_keep(t)) {
      keys.emplace_back(static_cast<const char*>(tbl_cur_key(t)));
    }
    return keys;
  }

 private:
  std::vector<tbl_handle> tables_;
  long blocks_before_ = 0;
};
