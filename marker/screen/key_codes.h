// gleaner's one-byte key codes: what GETKEY returns for a PC key event, the
// named codes the screens test for, and the key tests that accept several
// keys for one command.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc/key_event.h"

namespace marker {

using KeyCode = uint8_t;

constexpr KeyCode ENTERKEY = 172, UPARROW = 194, DOWNARROW = 202,
                  LEFTARROW = 197, RIGHTARROW = 199, HOMEKEY = 193,
                  ENDKEY = 201, PGUP = 195, PGDN = 203, ESCAPE = 175,
                  SPACE = 32, F1KEY = 181, F7KEY = 187, TABKEY = 130,
                  BACKTAB = 131, ALT_C = 134, ALT_K = 142, ALT_N = 145,
                  ALT_R = 149, ALT_S = 150, CTRL_A = 1, CTRL_C = 3, CTRL_D = 4,
                  CTRL_E = 5, CTRL_F = 6, CTRL_R = 18, CTRL_S = 19, CTRL_W = 23,
                  CTRL_X = 24, CTRL_Z = 26, BREAKKEY = 79;

// The key code of one key event. Ctrl-Break arrives as the BIOS puts it in
// the keyboard buffer: scan code 0 and character 0; it gives 79, the code of
// the capital O. Combinations without a code of their own give 0.
KeyCode key_code(const pc::KeyEvent& key);

bool LEFTEQUIV(KeyCode key);   // left arrow, Ctrl-S
bool RIGHTEQUIV(KeyCode key);  // right arrow, Ctrl-D
bool UPEQUIV(KeyCode key);     // up arrow, Ctrl-E
bool DOWNEQUIV(KeyCode key);   // down arrow, Ctrl-X
// The first character of s in upper or lower case; false for an empty s.
bool LETEQUIV(KeyCode key, const std::string& s);
bool F7EQUIV(KeyCode key);       // F7, Esc, Q, q
bool NEXTFOREQUIV(KeyCode key);  // Enter, a right key, Alt-N

}  // namespace marker
