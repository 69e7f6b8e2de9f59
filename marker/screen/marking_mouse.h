// The mouse on the marking screen, turned into what the keys do: a wheel
// notch is an arrow key, a click on a thread row moves the highlight onto
// that thread, and a click on its mark then marks it as R or Space would,
// whichever changes it.
#pragma once

#include <optional>

#include "marker/state/gleaner_state.h"
#include "marker/terminal/key_codes.h"
#include "platform/pc/mouse_event.h"

namespace marker {

// Moves the highlight onto a clicked thread, and returns the key whose
// action follows: kUpArrow or kDownArrow for the wheel, kSpaceKey or 'R' for a
// click on the mark field (the mark and the blank on either side), nothing
// for any other click. A click off the list changes nothing.
std::optional<KeyCode> mouse_key(Gleaner& g, const pc::MouseEvent& mouse);

}  // namespace marker
