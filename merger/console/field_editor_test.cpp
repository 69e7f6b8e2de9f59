/*
 * Drives the field editor with scripted keys in place of a keyboard: a test fills a queue, calls
 * edit, and checks the key that ended it, the text left or what stands on the screen. The editor's
 * get_key is the fixture's read, which takes keys off the queue and notes the cursor shape asked
 * for. A script must finish with a key that ends the edit, or read throws.
 */
#include "merger/console/field_editor.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "merger/console/console_test_rig.h"
#include "merger/console/key_codes.h"

namespace merger {
namespace {

using namespace key;

// Key codes; a text stands for its characters typed one by one.
struct Keys {
  Keys(std::initializer_list<int> codes) : codes(codes) {}
  // Reads each byte as unsigned, so a character above 127 would not become a negative key code.
  Keys(const char* text) {
    for (; *text; ++text) codes.push_back(static_cast<unsigned char>(*text));
  }
  std::vector<int> codes;
};

std::deque<int> sequence(std::initializer_list<Keys> parts) {
  std::deque<int> out;
  for (const Keys& k : parts)
    out.insert(out.end(), k.codes.begin(), k.codes.end());
  return out;
}

class FieldEditorTest : public ::testing::Test {
 protected:
  FieldEditorTest() {
    // The window covers rows 24 and 25 of the screen, so row 2 in it is screen row 25, where the
    // drawing test looks.
    con.window(1, 24, 80, 25);
    con.move_to(3, 2);
    con.set_attr(0x13);
  }

  int read(int shape) {
    shapes.push_back(shape);
    // Without this, an edit that fails to end would take from an empty deque, which is undefined
    // behaviour; the throw leaves edit and fails the test.
    if (pending.empty()) throw std::runtime_error("no key left");
    int key = pending.front();
    pending.pop_front();
    return key;
  }

  // Members are built in this order: con needs the screen of rig, and editor needs con.
  ScreenRig rig;
  TextConsole con{rig.screen};
  std::deque<int> pending;
  std::vector<int> shapes;
  FieldEditor editor{con, [this](int shape) { return read(shape); }};
};

TEST_F(FieldEditorTest, EditsKeyByKey) {
  // ends_with is the key edit returns: the refused key itself where the field does not keep on,
  // such as '.' without allow_dot.
  struct Case {
    const char* name;
    int width;
    const char* initial;
    bool keep_on_other_keys, file_name_mode, allow_dot;
    std::deque<int> keys;
    int ends_with;
    const char* text;
  };
  // Typed letters come out in upper case in file-name mode. Moves to the right tell the modes
  // apart: over "AB" in 8 columns, four of them stop at 2 in a file name, giving ABX, but reach 4
  // elsewhere, giving "AB  x".
  const Case cases[] = {
      {"first character replaces the proposal", 12, "SMITH.M", false, true,
       true, sequence({"j", {kEnter}}), kEnter, "J"},
      {"a move first keeps it", 12, "SMITH.M", false, true, true,
       sequence({{kRight}, "j", {kEnter}}), kEnter, "SJITH.M"},
      {"Esc brings the start back, no longer fresh", 12, "SMITH.M", false, true,
       true, sequence({"jo", {kEsc}, "x", {kEnter}}), kEnter, "XMITH.M"},
      {"full stop refused without allow-dot", 8, "SMITH", false, true, false,
       sequence({"."}), '.', "SMITH"},
      {"full stop taken with allow-dot", 12, "SMITH", false, true, true,
       sequence({{kEnd}, ".m", {kEnter}}), kEnter, "SMITH.M"},
      {"Space ends a file name", 12, "SMITH.M", false, true, true,
       sequence({" "}), ' ', "SMITH.M"},
      {"Space is a character elsewhere", 8, "ab", false, false, false,
       sequence({{kEnd}, " c", {kEnter}}), kEnter, "ab c"},
      {"file-name signs taken, others refused", 8, "", false, true, false,
       sequence({"$a~1+"}), '+', "$A~1"},
      {"extended key refused", 8, "AB", false, true, false, sequence({{kF1}}),
       kF1, "AB"},
      {"kept on other keys, which still end freshness", 12, "SMITH.M", true,
       true, true, sequence({" ", {kF1}, "x", {kEnter}}), kEnter, "XMITH.M"},
      {"insert at column 3 pushes the last out", 8, "ABCDEFGH", false, false,
       false, sequence({{kRight, kRight, kRight, kIns}, "x", {kEnter}}), kEnter,
       "ABCxDEFG"},
      {"Ins toggles back to overwrite", 8, "ABCD", false, false, false,
       sequence({{kIns, kCtrlV}, "x", {kEnter}}), kEnter, "xBCD"},
      {"Backspace at column 0 changes nothing", 8, "ABCDEFGH", false, false,
       false, sequence({{kBackspace, kEnter}}), kEnter, "ABCDEFGH"},
      {"Backspace deletes left", 8, "ABCDEFGH", false, false, false,
       sequence({{kRight, kRight, kBackspace, kEnter}}), kEnter, "ACDEFGH"},
      {"Del at the last column blanks it", 8, "ABCDEFGH", false, false, false,
       sequence({{kEnd, kDel, kEnter}}), kEnter, "ABCDEFG"},
      {"Ctrl-G deletes at the cursor", 8, "ABCD", false, false, false,
       sequence({{kRight, kCtrlG, kEnter}}), kEnter, "ACD"},
      {"Ctrl-End blanks to the end", 8, "ABCDEFGH", false, false, false,
       sequence({{kRight, kRight, kCtrlEnd, kEnter}}), kEnter, "AB"},
      {"an all-blank field returns the empty text", 8, "ABC", false, false,
       false, sequence({{kCtrlEnd, kEnter}}), kEnter, ""},
      {"Left stops at 0, Ctrl-S too", 8, "ABC", false, false, false,
       sequence({{kLeft, kCtrlS}, "x", {kEnter}}), kEnter, "xBC"},
      {"Right stays one past a file name", 8, "AB", false, true, false,
       sequence({{kRight, kRight, kRight, kCtrlD}, "x", {kEnter}}), kEnter,
       "ABX"},
      {"Right goes on over blanks elsewhere", 8, "AB", false, false, false,
       sequence({{kRight, kRight, kRight, kCtrlD}, "x", {kEnter}}), kEnter,
       "AB  x"},
      {"Right stops at the last column", 4, "ABCD", false, false, false,
       sequence({{kRight, kRight, kRight, kRight, kRight}, "x", {kEnter}}),
       kEnter, "ABCx"},
      {"typing at the last column stays there", 3, "", false, false, false,
       sequence({"abcd", {kEnter}}), kEnter, "abd"},
      {"Home and End", 8, "AB", false, false, false,
       sequence({{kEnd}, "c", {kHome}, "x", {kEnter}}), kEnter, "xBc"},
      {"End in an empty field", 8, "", false, false, false,
       sequence({{kEnd}, "x", {kEnter}}), kEnter, "x"},
      {"End on a full field goes to the last column", 4, "ABCD", false, false,
       false, sequence({{kEnd}, "x", {kEnter}}), kEnter, "ABCx"},
      {"word right over the blanks that follow", 10, "ab cd ef", false, false,
       false, sequence({{kCtrlRight}, "X", {kEnter}}), kEnter, "ab Xd ef"},
      {"word right to the end acts as End", 10, "ab cd ef", false, false, false,
       sequence({{kCtrlRight, kCtrlRight, kCtrlF}, "X", {kEnter}}), kEnter,
       "ab cd efX"},
      {"word right in a file name stops after it", 10, "SMITH.M", false, true,
       true, sequence({{kCtrlRight}, "x", {kEnter}}), kEnter, "SMITH.MX"},
      {"word left to the start of the word", 10, "ab cd ef", false, false,
       false, sequence({{kEnd, kCtrlLeft, kCtrlA}, "X", {kEnter}}), kEnter,
       "ab Xd ef"},
      {"Ctrl-Backspace is ignored but ends freshness", 12, "SMITH.M", false,
       true, true, sequence({{kCtrlBackspace}, "x", {kEnter}}), kEnter,
       "XMITH.M"},
      {"initial text cut to the width", 4, "LONGNAME", false, true, false,
       sequence({{kEnter}}), kEnter, "LONG"},
  };
  // One editor serves the cases in turn, so they also show that a new field drops old state: the
  // insert case leaves insert mode on, and the next one, toggling twice, gets "xBCD" because edit
  // turned it off first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pending = c.keys;
    int key = editor.edit(c.width, c.initial, c.keep_on_other_keys,
                          c.file_name_mode, c.allow_dot);
    EXPECT_EQ(key, c.ends_with);
    EXPECT_EQ(editor.text(), c.text);
    EXPECT_TRUE(pending.empty()) << pending.size() << " keys not read";
  }
}

TEST_F(FieldEditorTest, ResumeKeepsTextCursorInsertModeAndFreshFlag) {
  // Right puts the cursor at 1 and ends freshness, Ins turns insert mode on, and F1 is refused and
  // ends the call. The resumed call then inserts J at 1, although its mode arguments are all
  // false.
  pending = sequence({{kRight, kIns, kF1}});
  EXPECT_EQ(editor.edit(12, "SMITH.M", false, true, true), kF1);
  pending = sequence({"j", {kEnter}});
  EXPECT_EQ(editor.edit(0, "", false, false, false), kEnter);
  EXPECT_EQ(editor.text(), "SJMITH.M");  // still file-name mode, inserting

  // Here F1 is the first key, so edit puts back the fresh flag it had before, and the j of the
  // resumed call replaces SMITH.M.
  pending = sequence({{kF1}});
  EXPECT_EQ(editor.edit(12, "SMITH.M", false, true, true), kF1);
  pending = sequence({"j", {kEnter}});
  editor.edit(0, "", false, false, false);
  EXPECT_EQ(editor.text(), "J");  // nothing typed before: still fresh
}

TEST_F(FieldEditorTest, ResumingWithoutAFieldIsAnError) {
  // The fixture builds a new editor for each test, so no field has been started in this one.
  EXPECT_THROW(editor.edit(0, "", false, false, false), std::logic_error);
}

TEST_F(FieldEditorTest, DrawsTheFieldWhereTheCursorWas) {
  // Right goes to 1, J replaces M, and after Ins the K is pushed in at 2: SMITH.M, SJITH.M,
  // SJKITH.M.
  pending = sequence({{kRight}, "j", {kIns}, "k", {kEnter}});
  editor.edit(12, "SMITH.M", false, true, true);
  EXPECT_EQ(rig.text(25, 1, 16), "  SJKITH.M      ");
  // The field of 12 starts at column 3 and so covers columns 3 to 14; column 15 lies outside it.
  EXPECT_EQ(rig.cell(25, 3).attr, 0x13);
  EXPECT_EQ(rig.cell(25, 14).attr, 0x13);  // the padding too
  EXPECT_EQ(rig.cell(25, 15).attr, 0x07);
  // Thin cursor while overwriting, shape 3 after Ins.
  EXPECT_EQ(shapes, (std::vector<int>{1, 1, 1, 3, 3}));
  // The cursor stood in the field at its index.
  EXPECT_EQ(con.col(), 3 + 3);
  EXPECT_EQ(con.row(), 2);
}

}  // namespace
}  // namespace merger
