// The catch-all handler of gleaner's run-time errors.
#pragma once

#include <new>
#include <stdexcept>
#include <string>

#include "marker/state/gleaner_state.h"
#include "marker/terminal/runtime_error.h"

namespace marker {

// Statement numbers of start-up and the forum loop (the screen layer uses
// 500 to 599, the catalogue 600).
enum LoopStatementNumber : int {
  kStatementStartUp = 100,     // + the start-up step, 101 to 112
  kStatementForumStart = 200,  // + the step of starting a forum, 201 to 210
  kStatementStoreSubject = 250,
};

// The error number of memory exhausted outside the side store.
constexpr int kOutOfMemory = 7;

// The one console line of a run-time error:
//   "Version 1.43: Fatal error #14 in statement 250"
std::string fatal_line(int error, int statement);

// report_fatal: gives the terminal back, writes the fatal-error line to the
// standard output and returns the exit status, 1.
int report_fatal(Gleaner& g, const RuntimeError& error);

// Runs step; an unexpected failure inside it that is not yet a RuntimeError
// (memory exhausted, a broken internal rule) becomes one at statement.
template <typename Step>
auto at_statement(int statement, Step step) -> decltype(step()) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    throw RuntimeError(kOutOfMemory, statement, "out of memory");
  } catch (const std::logic_error& e) {
    throw RuntimeError(kInternalError, statement, e.what());
  }
}

}  // namespace marker
