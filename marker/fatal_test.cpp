/*
 * Checks both ends of the run-time error path: at_statement turning other exceptions into a
 * RuntimeError, and report_fatal printing one.
 */
#include "marker/fatal.h"

#include <gtest/gtest.h>

#include "testing/scenario.h"

namespace marker {
namespace {

TEST(Fatal, TheLineGoesToTheConsoleAfterTheTerminalIsGivenBack) {
  test_support::Scenario s;
  Gleaner g{s.host()};
  // Puts the terminal to use first, so the started() check below can show it was given back.
  g.term.clear_screen();
  EXPECT_EQ(
      report_fatal(g, RuntimeError(kIllegalArgument, kStatementDisplay, "x")),
      1);
  EXPECT_FALSE(s.terminal().started());
  EXPECT_EQ(s.out(), "Version 1.43: Fatal error #5 in statement 510\n");
}

TEST(Fatal, UnexpectedFailuresBecomeRunTimeErrorsOfTheirStep) {
  // The out_of_range case reaches the std::logic_error handler, its base class.
  const struct {
    const char* name;
    void (*fail)();
    int error;
  } cases[] = {
      {"memory", [] { throw std::bad_alloc(); }, kOutOfMemory},
      {"a broken rule", [] { throw std::out_of_range("x"); }, kInternalError},
  };
  for (const auto& c : cases) {
    try {
      at_statement(207, c.fail);
      ADD_FAILURE() << c.name << ": nothing thrown";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.error(), c.error) << c.name;
      EXPECT_EQ(e.statement(), 207) << c.name;
    }
  }
}

TEST(Fatal, ARunTimeErrorKeepsItsOwnStatement) {
  try {
    // Neither handler of at_statement matches a RuntimeError, so the inner statement 250 survives
    // instead of becoming 207.
    at_statement(207, [] {
      throw RuntimeError(kOutOfStringSpace, kStatementStoreSubject, "full");
    });
    ADD_FAILURE() << "nothing thrown";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.statement(), kStatementStoreSubject);
  }
}

}  // namespace
}  // namespace marker
