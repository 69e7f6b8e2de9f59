// gleaner's one-byte key codes: what get_key returns for a PC key event, the
// named codes the screens test for, and the key tests that accept several
// keys for one command.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc/key_event.h"

namespace marker {

using KeyCode = uint8_t;

constexpr KeyCode kEnterKey = 172, kUpArrow = 194, kDownArrow = 202,
                  kLeftArrow = 197, kRightArrow = 199, kHomeKey = 193,
                  kEndKey = 201, kPageUp = 195, kPageDown = 203,
                  kEscapeKey = 175, kSpaceKey = 32, kF1Key = 181, kF7Key = 187,
                  kTabKey = 130, kBackTabKey = 131, kAltC = 134, kAltK = 142,
                  kAltN = 145, kAltR = 149, kAltS = 150, kCtrlA = 1, kCtrlC = 3,
                  kCtrlD = 4, kCtrlE = 5, kCtrlF = 6, kCtrlR = 18, kCtrlS = 19,
                  kCtrlW = 23, kCtrlX = 24, kCtrlZ = 26, kBreakKey = 79;

// The key code of one key event. Ctrl-Break arrives as the BIOS puts it in
// the keyboard buffer: scan code 0 and character 0; it gives 79, the code of
// the capital O. Combinations without a code of their own give 0.
KeyCode key_code(const pc::KeyEvent& key);

bool is_left_key(KeyCode key);   // left arrow, Ctrl-S
bool is_right_key(KeyCode key);  // right arrow, Ctrl-D
bool is_up_key(KeyCode key);     // up arrow, Ctrl-E
bool is_down_key(KeyCode key);   // down arrow, Ctrl-X
// The first character of s in upper or lower case; false for an empty s.
bool is_letter_key(KeyCode key, const std::string& s);
bool is_finish_key(KeyCode key);      // F7, Esc, Q, q
bool is_next_forum_key(KeyCode key);  // Enter, a right key, Alt-N

}  // namespace marker
