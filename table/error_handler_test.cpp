/*
 * Checks the line and exit status of the table error handler, the name of each code, and switching
 * handlers. The handler ends a program by throwing platform::ProgramExit, which the tests catch or
 * expect. Handler and output stream outlast a single call, so tests that change them for their own
 * use set them back afterwards.
 */
#include "table/error_handler.h"

#include <sstream>

#include "platform/host.h"
#include "table/table.h"
#include "table/table_fixture.h"

namespace {

TEST(TableErrorHandlerTest, WritesItsLineAndEndsWithStatusOne) {
  struct Case {
    int16_t code;
    const char* line;
  };
  const Case cases[] = {
      {0, "\nTable error, code 0: TEOK\n"},
      {3, "\nTable error, code 3: TENOKEY\n"},
      {4, "\nTable error, code 4: TEMEM (memory overflow)\n"},
      {11, "\nTable error, code 11: TEVALSIZE\n"},
      {14, "\nTable error, code 14: TEDELETED\n"},
      {15, "\nTable error, code 15: TESYS (system error)\n"},
      {-1, "\nTable error, code -1: TESYS (system error)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::ostringstream err;
    std::ostream& previous = table_error_output(err);
    // Stays -1 if the handler returns without throwing, which fails the check for 1 below.
    int status = -1;
    try {
      table_error_handler(c.code);
    } catch (const platform::ProgramExit& end) {
      status = end.status();
    }
    // Put back before err goes out of scope at the end of this pass.
    table_error_output(previous);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), c.line);
  }
}

// The merger's handler installed: a reported failure ends the call with the
// line written, a tolerated one is an ordinary result.
TEST(TableErrorHandlerTest, EndsAnOperationThatReportsAFailure) {
  ASSERT_EQ(tbl_init(0, 0, table_error_handler), 1);
  std::ostringstream err;
  std::ostream& previous = table_error_output(err);
  tbl_handle t = tbl_create(10, 1, kTblText, 1, 64);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(tbl_find_value(t, "1,2"), nullptr);
  EXPECT_EQ(tbl_exists(t, "1,2"), 0);
  tbl_rewind(t);
  EXPECT_EQ(tbl_next(t), 0);
  EXPECT_EQ(err.str(), "") << "TENOKEY and TEEOT are not reported";
  // The first tbl_next met the end of the empty table quietly; going on past it is a reported
  // failure, code 12.
  EXPECT_THROW(tbl_next(t), platform::ProgramExit);
  EXPECT_EQ(err.str(), "\nTable error, code 12: TENOARRAY\n");
  table_error_output(previous);
  tbl_destroy(t);
  // Without this, failures in later tests could still reach the throwing handler.
  tbl_init(0, 0, nullptr);
}

TEST(TableErrorNameTest, EveryCodeHasItsName) {
  const char* const names[] = {
      "OK",      "EOT",     "BOT",     "NOKEY", "MEM (memory overflow)",
      "NOENT",   "NOELEM",  "MKEYVAL", "FLOAT", "DATATYPE",
      "KEYSIZE", "VALSIZE", "NOARRAY", "INDEX", "DELETED"};
  for (int16_t code = 0; code < 15; ++code) {
    EXPECT_STREQ(tbl_impl::error_name(code), names[code]) << code;
  }
}

using SetHandlerTest = TableTest;

TEST_F(SetHandlerTest, ReplacesTheHandler) {
  ASSERT_EQ(tbl_set_handler(nullptr), 1);
  // Destroying a null table is a simple way to fail: with no handler, the result 0 and tbl_errno
  // still tell of it.
  EXPECT_EQ(tbl_destroy(nullptr), 0);
  EXPECT_EQ(tbl_errno, TENOENT);
  EXPECT_TRUE(handled().empty());
  ASSERT_EQ(tbl_set_handler(record), 1);
  EXPECT_EQ(tbl_destroy(nullptr), 0);
  // Just one code, as the earlier failure happened while no handler was set.
  EXPECT_EQ(handled(), std::vector<int16_t>{TENOENT});
}

}  // namespace
