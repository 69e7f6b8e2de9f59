// pigeon's key codes: a key that produces a character gives its code (1 to
// 255), every other key 0x100 plus its PC scan code.
#pragma once

#include "platform/pc/key_event.h"

namespace merger {

constexpr int kExtendedKey = 0x100;

namespace key {
constexpr int kCtrlA = 1, kCtrlD = 4, kCtrlF = 6, kCtrlG = 7, kBackspace = 8,
              kEnter = 13, kCtrlS = 19, kCtrlV = 22, kEsc = 27, kSpace = 32,
              kCtrlBackspace = 127;
constexpr int kF1 = 0x13B, kF2 = 0x13C, kF3 = 0x13D, kF4 = 0x13E, kF7 = 0x141,
              kF9 = 0x143, kF10 = 0x144;
constexpr int kHome = 0x147, kLeft = 0x14B, kRight = 0x14D, kEnd = 0x14F,
              kIns = 0x152, kDel = 0x153, kCtrlLeft = 0x173, kCtrlRight = 0x174,
              kCtrlEnd = 0x175;
constexpr int kAltQ = 0x110, kAltS = 0x11F, kAltK = 0x125, kAltP = 0x119,
              kAltV = 0x12F, kAltM = 0x132;
}  // namespace key

// The code of one key press. Alt with a character key gives the extended
// code, as the PC keyboard did; Ctrl-Backspace gives 127 and Backspace 8;
// the grey keys' 0xE0 character counts as no character.
int key_code(const pc::KeyEvent& event);

}  // namespace merger
