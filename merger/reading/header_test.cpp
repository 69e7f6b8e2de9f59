/*
 * Checks how a correspondent's name and PPN are taken from a message's header lines, and what a
 * malformed header leads to. Tables of small texts go straight to the header functions, with
 * header_text putting a chosen pair of lines where read_header looks for them. Only parse_header
 * needs a RunRig, because it answers a bad header by ending the run, which shows as an exit status
 * and a text on the screen.
 */
#include "merger/reading/header.h"

#include <gtest/gtest.h>

#include "merger/run/run_test_rig.h"

namespace merger {
namespace {

TEST(LineAtTest, FindsLineStartsByCrLf) {
  struct Case {
    const char* text;
    int n;
    size_t want;
  } cases[] = {
      {"ab\r\ncd\r\n", 1, 0},
      {"ab\r\ncd\r\n", 2, 4},
      {"ab\r\ncd\r\n", 3, 8},  // the empty line after the last CR LF
      {"ab\r\ncd\r\n", 4, kNoLine},
      {"ab\rcd", 2, 3},          // CR without LF: one step past the CR
      {"ab\ncd\n", 2, kNoLine},  // LF alone does not end a line
      {"", 2, kNoLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " line " << c.n);
    EXPECT_EQ(line_at(c.text, c.n), c.want);
  }
}

std::string header_text(const std::string& line4, const std::string& line5) {
  return "#: 1 S1/Mail\r\n 05-Jan-92 12:30\r\nSb: subject\r\n" + line4 +
         "\r\n" + line5 + "\r\n\r\nbody\r\n";
}

TEST(ReadHeaderTest, TakesNameAndPpn) {
  // The first digit ends the name, so "R2D2 Fan 12345,6" gives "R", and the PPN "2" stops at the
  // "D". The PPN is looked for where the uncut name ended, so cutting a long name to 40 does not
  // lose it.
  struct Case {
    std::string line4, line5, name, ppn;
  } cases[] = {
      {"Fm: John Q. Public 12345,678", "To: Me 1,1", "John Q. Public",
       "12345,678"},
      {"Fm: John Doe [12345,678]", "To: Me 1,1", "John Doe", "12345,678"},
      {"Fm: R2D2 Fan 12345,6", "To: Me 1,1", "R", "2"},
      {"FM:    Jane   76543,210  ", "To: Me 1,1", "Jane", "76543,210"},
      {"Fm: Nobody", "To: Me 1,1", "Nobody", ""},
      {"Fm:", "To: Me 1,1", "", ""},
      {"Fm: EASYPLEX", "To: Jane Doe 76543,210", "Jane Doe", "76543,210"},
      {"Fm: easyplex 70000,1", "tO: Bob [1,2]", "Bob", "1,2"},
      // cut to 40, then the blank that ends the cut text goes too
      {"Fm: " + std::string(39, 'a') + " bc 1,2", "To: Me",
       std::string(39, 'a'), "1,2"},
      {"Fm: X " + std::string(25, '1'), "To: Me", "X", std::string(20, '1')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line4 + " / " + c.line5);
    // Neither text starts empty, so the cases that want an empty name or PPN also prove that
    // read_header clears what an earlier message left there.
    std::string ppn = "old", name = "old";
    EXPECT_EQ(read_header(header_text(c.line4, c.line5), &ppn, &name), "");
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(ppn, c.ppn);
  }
}

TEST(ReadHeaderTest, ReportsMalformedHeaders) {
  struct Case {
    const char* what;
    std::string text, error;
  } cases[] = {
      {"three lines", "#: 1\r\n 05-Jan-92 12:30\r\nSb: x",
       "error in message header"},
      {"no Fm:", header_text("From: John 1,2", "To: Me 1,1"), "Fm: expected"},
      {"no To:", header_text("Fm: EASYPLEX", "Sb: more"), "To: expected"},
      {"no line 5", "#: 1\r\n 05-Jan-92 12:30\r\nSb: x\r\nFm: EASYPLEX",
       "error in message header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string ppn, name;
    EXPECT_EQ(read_header(c.text, &ppn, &name), c.error);
  }
}

TEST(ParseHeaderTest, MalformedHeaderEndsTheRun) {
  rig::RunRig rig;
  int status = rig.run({}, [](merger::Run& run) {
    std::string ppn, name;
    parse_header(run, header_text("Sb: oops", "To: Me 1,1"), &ppn, &name);
  });
  EXPECT_EQ(status, 1);
  EXPECT_NE(rig.screen().find("Fm: expected"), std::string::npos)
      << rig.screen();
}

TEST(ShownPpnTest, ShortKeysAreUnknown) {
  EXPECT_EQ(shown_ppn(""), "*unknown*");
  EXPECT_EQ(shown_ppn("\x01"), "*unknown*");
  EXPECT_EQ(shown_ppn("1,"), "1,");
}

}  // namespace
}  // namespace merger
