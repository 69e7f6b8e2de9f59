/*
 * Runs a table of reported events through pc_mouse_event and compares each result with the wanted
 * event, or with none.
 */
#include "platform/terminal/mouse_report.h"

#include <gtest/gtest.h>

namespace term {
namespace {

using pc::MouseEvent;

// The cases pair the last cell inside, row 24 and column 79, with row 25 and column 80 just
// outside, so a bound off by one fails.
TEST(MouseReport, ButtonsBecomePcMouseEventsOnTheDisplayOnly) {
  struct Case {
    const char* what;
    ReportedMouse reported;
    std::optional<MouseEvent> want;
  } cases[] = {
      {"button 1",
       {5, 9, true, false, false},
       MouseEvent{MouseEvent::kButton1, 5, 9}},
      {"wheel up",
       {12, 40, false, true, false},
       MouseEvent{MouseEvent::kWheelUp, 12, 40}},
      {"wheel down",
       {0, 0, false, false, true},
       MouseEvent{MouseEvent::kWheelDown, 0, 0}},
      {"last cell",
       {24, 79, true, false, false},
       MouseEvent{MouseEvent::kButton1, 24, 79}},
      {"a release names no button", {5, 9, false, false, false}, std::nullopt},
      {"below the display", {25, 9, true, false, false}, std::nullopt},
      {"right of the display", {5, 80, false, true, false}, std::nullopt},
      {"before the display", {-1, 0, true, false, false}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<MouseEvent> got = pc_mouse_event(c.reported);
    // Ends the test on a mismatch, because the branch below dereferences both optionals after
    // testing got alone.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
      EXPECT_EQ(pc::describe(*got), pc::describe(*c.want));
    }
  }
}

}  // namespace
}  // namespace term
