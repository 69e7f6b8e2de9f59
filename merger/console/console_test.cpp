/*
 * Drives a Console over a scripted terminal and reads the results back from the screen's display.
 * Keys queued in the rig feed get_key, while drawing is checked through the rig's cell and text,
 * which count from 1 over the whole screen. Console positions count from the active window
 * instead, so row 1 of the work area is screen row 5. Each test gets a fresh fixture, so no saved
 * screen or open panel carries over.
 */
#include "merger/console/console.h"

#include <gtest/gtest.h>

#include "merger/console/console_test_rig.h"
#include "merger/console/fatal_error.h"

namespace merger {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // Declared before con, which is built on rig.screen: members are constructed in this order and
  // destroyed in reverse.
  ScreenRig rig;
  Console con{rig.screen, kDefaultColours, false};

  // Fills the work area with one character in one attribute.
  void fill_work_area(char ch, uint8_t attr) {
    con.select(Region::kWork);
    con.set_attr(attr);
    con.clear();
    for (int row = 1; row <= 18; ++row) {
      con.move_to(1, row);
      // The last row stops at 79 because writing the window's last cell would scroll it; that cell
      // keeps the blank left by clear.
      con.write(std::string(row == 18 ? 79 : 80, ch));
    }
  }
};

TEST_F(ConsoleTest, PaletteRolesInColourAndMono) {
  const Role roles[] = {Role::kTitle, Role::kFiles, Role::kMsgs, Role::kPrompt,
                        Role::kEdit};
  const uint8_t colour[] = {81, 23, 113, 49, 19};
  const uint8_t mono[] = {7, 7, 7, 7, 112};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(con.colour(roles[i]), colour[i]);
    con.set_mono(true);
    EXPECT_EQ(con.colour(roles[i]), mono[i]);
    con.set_mono(false);
  }
  // The prompt's 40 stands fourth, which also pins the order of the roles in a custom palette.
  Console custom(rig.screen, {1, 2, 3, 40, 5}, false);
  EXPECT_EQ(custom.colour(Role::kPrompt), 40);
}

TEST_F(ConsoleTest, CursorShapesAndTheirScanLines) {
  struct Case {
    int shape;
    bool mono;
    uint8_t start, end;
  };
  const Case cases[] = {
      {0, false, 0x20, 0}, {1, false, 6, 7},   {3, false, 4, 7},
      {6, false, 1, 7},    {0, true, 0x20, 0}, {1, true, 11, 12},
      {2, true, 10, 12},   {3, true, 8, 12},   {4, true, 6, 12},
      {5, true, 4, 12},    {6, true, 2, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "shape " << c.shape << " mono " << c.mono);
    con.set_mono(c.mono);
    con.set_cursor(c.shape);
    pc::CursorShape shape = rig.screen.display().cursor_shape();
    EXPECT_EQ(shape.start, c.start);
    EXPECT_EQ(shape.end, c.end);
  }
}

TEST_F(ConsoleTest, GetKeyShowsTheCursorWhileWaitingThenHidesIt) {
  rig.terminal.keys = {{pc::scan::kF1, 0, 0}, {0x25, 0, pc::kAlt}};
  // F1 has no character, so get_key reads a zero byte and then the scan code: 0x100 + 0x3B =
  // 0x13B.
  EXPECT_EQ(con.get_key(3), 0x13B);
  // The terminal keeps the shape of its last show, made during the wait: 7 - 3 = 4. The display
  // itself is already hidden again.
  EXPECT_EQ(rig.terminal.shown_shape.start, 4);
  EXPECT_TRUE(rig.screen.display().cursor_shape().hidden());
  EXPECT_EQ(con.get_key(1), 0x125);
}

TEST(ConsoleMono, IsMonoFollowsTheTextMode) {
  ScreenRig mono_rig(pc::Adapter::kMono);
  // The mono argument contradicts the adapter in both checks, so the answer must come from the
  // text mode and not from the palette flag.
  EXPECT_TRUE(Console(mono_rig.screen, kDefaultColours, false).is_mono());
  ScreenRig colour_rig(pc::Adapter::kColour);
  EXPECT_FALSE(Console(colour_rig.screen, kDefaultColours, true).is_mono());
}

TEST_F(ConsoleTest, SavedScreensComeBackLastFirst) {
  fill_work_area('a', 0x17);
  EXPECT_TRUE(con.screen_save());
  fill_work_area('b', 0x71);
  EXPECT_TRUE(con.screen_save());
  // This third fill is never saved; the first restore must overwrite it with 'b'.
  fill_work_area('c', 0x31);

  con.screen_restore();
  EXPECT_EQ(rig.cell(5, 1), (pc::Cell{'b', 0x71}));
  EXPECT_EQ(rig.cell(22, 79), (pc::Cell{'b', 0x71}));
  con.screen_restore();
  EXPECT_EQ(rig.cell(12, 40), (pc::Cell{'a', 0x17}));
  EXPECT_EQ(con.saved_screens(), 0u);
}

TEST_F(ConsoleTest, SavedScreenStackOverflowAndUnderflow) {
  try {
    con.screen_restore();
    // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
    FAIL() << "restore with nothing saved";
  } catch (const FatalError& e) {
    EXPECT_STREQ(e.what(), "screen restore underflow");
  }
  EXPECT_TRUE(con.screen_save());
  EXPECT_TRUE(con.screen_save());
  try {
    con.screen_save();
    FAIL() << "third save";
  } catch (const FatalError& e) {
    EXPECT_STREQ(e.what(), "screen save overflow");
  }
  // The limit is checked before anything is copied, so the refused save leaves both earlier copies
  // in place.
  EXPECT_EQ(con.saved_screens(), 2u);
}

TEST_F(ConsoleTest, MessagePanelShowsSixteenLinesFromColumnThree) {
  fill_work_area('.', 0x17);
  std::string text;
  // Twenty lines against a limit of 16: the last one shown lands on screen row 5 + 15 = 20, and
  // row 21 stays blank.
  for (int i = 1; i <= 20; ++i) text += "line " + std::to_string(i) + "\r\n";

  EXPECT_TRUE(con.message_show(text));
  EXPECT_TRUE(con.message_up());
  EXPECT_EQ(rig.text(5, 1, 9), "  line 1 ");
  EXPECT_EQ(rig.text(20, 1, 10), "  line 16 ");
  EXPECT_EQ(rig.text(21, 1, 10), std::string(10, ' '));
  EXPECT_EQ(rig.cell(22, 80), (pc::Cell{' ', 113}));

  // With the title region active, a refused call that still selected the work area would move the
  // window's top from 1 to 5.
  con.select(Region::kTitle);
  EXPECT_FALSE(con.message_show("other\r\n"));
  EXPECT_EQ(rig.text(5, 3, 6), "line 1");
  EXPECT_EQ(con.window_top(), 1);  // nothing was touched

  con.message_hide();
  EXPECT_FALSE(con.message_up());
  EXPECT_EQ(rig.cell(5, 3), (pc::Cell{'.', 0x17}));
  EXPECT_EQ(con.saved_screens(), 0u);
  con.message_hide();  // the panel is down: nothing to put back
  EXPECT_EQ(con.saved_screens(), 0u);
}

TEST_F(ConsoleTest, MessagePanelWritesALastLineWithoutCrWhole) {
  // The first line and its CR LF take 10 characters off the text; the rest has no CR, so it is
  // written to its end and the loop stops.
  con.message_show("Fm: Jane\r\nno end");
  EXPECT_EQ(rig.text(5, 3, 8), "Fm: Jane");
  EXPECT_EQ(rig.text(6, 3, 7), "no end ");
  con.message_hide();
}

TEST_F(ConsoleTest, MessagePanelDrawsALongLineOnlyAsFarAsTheWorkAreaGoes) {
  // The long line starts at column 3 of work row 2, so 80 - 3 + 80 * (18 - 2) = 1357 characters
  // are drawn, ending one cell short of the corner.
  con.message_show("Fm: Jane\r\n" + std::string(100000, 'x') + "\r\n");
  EXPECT_EQ(rig.text(5, 1, 10), "  Fm: Jane");  // nothing scrolled away
  EXPECT_EQ(rig.text(6, 3, 78), std::string(78, 'x'));
  EXPECT_EQ(rig.text(22, 1, 79), std::string(79, 'x'));
  con.message_hide();
}

TEST_F(ConsoleTest, RtfmPanelCoversTheWorkAreaUntilHidden) {
  fill_work_area('.', 0x17);
  con.rtfm_show();
  // Row 10 of the work area is screen row 14; the blanks on both sides come from clearing the
  // panel.
  EXPECT_EQ(rig.text(14, 38, 6), " RTFM ");
  EXPECT_EQ(rig.cell(14, 39).attr, kRtfmAttr);
  EXPECT_EQ(rig.cell(5, 1), (pc::Cell{' ', kRtfmAttr}));
  con.rtfm_hide();
  EXPECT_EQ(rig.cell(14, 39), (pc::Cell{'.', 0x17}));
}

TEST_F(ConsoleTest, PrintLinesPutsCrLfBetweenTextsOnly) {
  con.print_lines({"one", "two", "three"}, 2);
  EXPECT_EQ(rig.text(1, 1, 4), "one ");
  EXPECT_EQ(rig.text(2, 1, 4), "two ");
  EXPECT_EQ(con.row(), 2);
  // No CR LF follows the last text, so the cursor stays right after "two" and repeat_char goes on
  // from there.
  EXPECT_EQ(con.col(), 4);
  con.repeat_char(0xC4, 3);
  EXPECT_EQ(rig.text(2, 4, 4), "\xC4\xC4\xC4 ");
}

}  // namespace
}  // namespace merger
