// What a terminal smaller than the PC screen shows instead of it, and the
// keys that end the program from there: the program's own keys cannot reach
// it while its screen is out of sight, so a user who cannot enlarge the
// window (a phone, a small console) still has a way out.
#pragma once

#include <string>
#include <vector>

#include "platform/pc/key_event.h"

namespace term {

// The request to enlarge the terminal, with its size now and the key that
// quits, word-wrapped to a terminal of cols x lines: at most lines rows, each
// at most cols characters (a word longer than a row is cut).
std::vector<std::string> too_small_rows(int cols, int lines);

// q, Q or Ctrl-C, as the request names them.
bool quits_too_small_screen(const pc::KeyEvent& key);

}  // namespace term
