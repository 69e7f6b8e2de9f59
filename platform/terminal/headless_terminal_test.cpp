/*
 * Checks the scripted terminal alone and behind a pc::Screen. The tests of input fill the script
 * and read it back, watching when key_waiting() turns true and which mouse events get through. The
 * tests of output draw on screen.display(), which the terminal does not see until the screen
 * passes the picture on, and then compare what it recorded.
 */
#include "platform/terminal/headless_terminal.h"

#include <gtest/gtest.h>

#include "platform/dos/clock.h"
#include "platform/pc/screen.h"

namespace term {
namespace {

pc::KeyEvent ch(char c) { return pc::char_key(uint8_t(c)); }

TEST(HeadlessTerminal, ScriptedKeysComeOnePerWaitAndAreNotTypedAhead) {
  HeadlessTerminal t;
  t.script({ch('a'), ch('b')});
  EXPECT_FALSE(t.key_waiting());
  EXPECT_EQ(t.read_key(), ch('a'));
  // 'b' is still in script_, not in buffer_, so a program that polls sees no key until it actually
  // waits for one.
  EXPECT_FALSE(t.key_waiting());
  EXPECT_EQ(t.read_key(), ch('b'));
  EXPECT_EQ(t.keys_left(), 0u);
}

TEST(HeadlessTerminal, TypedAheadKeysWaitAfterTheKeysBeforeThem) {
  HeadlessTerminal t;
  t.script({ch('a')});
  t.type_ahead({ch('x'), ch('y')});
  t.script({ch('b')});
  EXPECT_EQ(t.read_key(), ch('a'));
  // Reading 'a' brought 'x' to the front of the script, and this call moves both 'x' and 'y' into
  // the buffer.
  ASSERT_TRUE(t.key_waiting());
  EXPECT_EQ(t.read_key(), ch('x'));
  EXPECT_TRUE(t.key_waiting());
  EXPECT_EQ(t.read_key(), ch('y'));
  EXPECT_FALSE(t.key_waiting());
  EXPECT_EQ(t.read_key(), ch('b'));
}

pc::MouseEvent click(int row, int col) {
  return pc::MouseEvent{pc::MouseEvent::kButton1, row, col};
}

TEST(HeadlessTerminal, ScriptedMouseEventsReachOnlyAProgramThatAskedForThem) {
  HeadlessTerminal t;
  t.script({ch('a')});
  t.script_mouse(click(3, 4));
  t.script({ch('b')});
  t.script_mouse(click(5, 6));
  t.script({ch('c')});
  t.script_mouse(click(7, 8));
  t.script({ch('d')});
  EXPECT_EQ(t.read_input(), pc::Input(ch('a')));
  EXPECT_EQ(t.read_input(), pc::Input(ch('b'))) << "not reported: dropped";
  EXPECT_TRUE(t.report_mouse(true));
  // The click at (3, 4) was consumed while the mouse was off and does not come back; this one is
  // still in the script when the mouse is turned on.
  EXPECT_EQ(t.read_input(), pc::Input(click(5, 6)));
  EXPECT_EQ(t.read_key(), ch('c'));
  // The click at (7, 8) is lost although the mouse is on, because read_key() discards whatever is
  // no key.
  EXPECT_EQ(t.read_key(), ch('d')) << "a wait for a key drops mouse events";
  EXPECT_EQ(t.mouse_requests(), 1);

  HeadlessTerminal without;
  // Has to come before report_mouse(), which reads the setting only when called.
  without.set_has_mouse(false);
  EXPECT_FALSE(without.report_mouse(true));
  without.script_mouse(click(1, 1));
  without.script({ch('x')});
  EXPECT_EQ(without.read_input(), pc::Input(ch('x')));
}

TEST(HeadlessTerminal, WaitingWithNoKeysLeftFailsWithTheScreen) {
  dos::ManualClock clock;
  HeadlessTerminal t;
  pc::Screen screen(t, clock);
  screen.display().set_char(0, 0, 'H');
  screen.display().set_char(0, 1, 'i');
  screen.display().set_char(2, 3, 0xC4);  // ─
  try {
    screen.read_key();
    FAIL() << "no exception";
  } catch (const KeyScriptExhausted& e) {
    // Row 1 is empty but lies between used rows, so it keeps its newline; row 2 keeps its three
    // leading blanks, and 0xC4 becomes three UTF-8 bytes. The rows below row 2 are left out.
    EXPECT_EQ(e.screen_text(), "Hi\n\n   \xE2\x94\x80\n");
    EXPECT_EQ(std::string(e.what()),
              "the program waited for a key after the key script ran out; "
              "the screen:\nHi\n\n   \xE2\x94\x80\n");
  }
}

TEST(HeadlessTerminal, SnapshotsShowTheLastPictureShownNotTheDisplay) {
  dos::ManualClock clock;
  HeadlessTerminal t(pc::Adapter::kMono);
  pc::Screen screen(t, clock);
  EXPECT_EQ(screen.adapter(), pc::Adapter::kMono);
  screen.display().set_cell(4, 10, pc::Cell{'X', 0x70});
  screen.display().move_cursor(4, 11);
  screen.display().set_cursor_shape(pc::CursorShape{0x20, 0});
  // The cell is drawn, but nothing has been presented yet.
  EXPECT_EQ(t.row(4), "");
  screen.present();
  screen.display().set_char(4, 12, 'Y');  // drawn but not shown
  // Ten blanks for columns 0 to 9, then the X; the Y at column 12 is missing until the beep below
  // passes the picture on.
  EXPECT_EQ(t.row(4), "          X");
  EXPECT_EQ(t.attr(4, 10), 0x70);
  EXPECT_EQ(t.cursor_row(), 4);
  EXPECT_EQ(t.cursor_col(), 11);
  EXPECT_TRUE(t.cursor_shape().hidden());
  screen.beep(400, 100);
  EXPECT_EQ(t.beeps(), 1);
  EXPECT_EQ(t.row(4), "          X Y") << "a beep shows its picture";
}

TEST(HeadlessTerminal, StoppingWithAClearPictureBlanksTheScreen) {
  dos::ManualClock clock;
  HeadlessTerminal t;
  pc::Screen screen(t, clock);
  screen.display().set_char(0, 0, 'Z');
  screen.present();
  screen.stop(pc::EndPicture::kClear);
  EXPECT_FALSE(t.started());
  EXPECT_EQ(t.last_end(), pc::EndPicture::kClear);
  EXPECT_EQ(t.screen_text(), "");
  screen.present();
  // The first present() counted one start; stop() cleared started_, so the second present() counts
  // another.
  EXPECT_EQ(t.starts(), 2) << "the next picture starts it again";
}

}  // namespace
}  // namespace term
