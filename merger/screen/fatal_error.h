// pigeon's one way to stop on an unrecoverable error.
#pragma once

#include <cstdarg>
#include <string>

#include "merger/run/run_state.h"

namespace merger {

// Formats the message (printf rules, at most 99 characters) and reports it:
// on the drawn main screen in the prompt window, with the bottom line put
// back as at a normal end; before the screen is up, on the console after an
// empty line and the banner. Then ends the program with status 1 by throwing
// platform::ProgramExit(1); the exit action deletes PIGEON.TMP on the way.
[[noreturn]] void fatal_error(Run& run, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The same for a message that is already formatted (a FatalError's text).
[[noreturn]] void report_fatal(Run& run, const std::string& message);

// The text of a printf format and its arguments, cut to max_chars
// characters, as the messages and questions are formatted.
std::string vformat_cut(size_t max_chars, const char* format, va_list args);

}  // namespace merger
