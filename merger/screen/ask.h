// pigeon's one-key question in the prompt window.
#pragma once

#include "merger/run/run_state.h"

namespace merger {

// Formats the question (printf rules, at most 199 characters), clears the
// prompt window, rings the bell when the beep setting is on, shows the text
// from the window's top-left corner and waits for one key with the thin
// cursor. The prompt window is cleared again before returning. A character
// key comes back upper-cased; an extended key as 0x100 + scan code.
int ask(Run& run, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace merger
