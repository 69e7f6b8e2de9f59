/*
 * Tests how a typed file name is brought into its final form and when it may be used for a
 * correspondent. The form is checked by direct calls, the decision inside a RunRig run, where the
 * file table, the mail files on disk and the scripted keys select the branch taken. Most of those
 * runs go through accept, which returns the run's status with the verdict and the name. A run that
 * asks with no key left returns kWaiting, which is how the tests tell a question from a silent
 * answer.
 */
#include "merger/naming/accept_name.h"

#include <gtest/gtest.h>

#include "merger/run/run_test_rig.h"

namespace merger {
namespace {

TEST(WellFormedFileNameTest, TakesOnlyNamesThatStayInMpath) {
  struct Case {
    // Whether the user's own dot is kept. When false, any dot is refused and the extension is
    // added.
    bool dotted;
    const char* name;
    const char* want;  // empty: refused
  } cases[] = {
      // Undotted forms get the extension.
      {false, "SMITH", "SMITH.M"},
      {false, "smith", "SMITH.M"},
      {false, "A$-~(1)", "A$-~(1).M"},
      {false, "J_SMITH", ""},  // not a character the edit field takes
      {false, "A^B", ""},
      {false, "M\xFCller", ""},
      {false, "", ""},
      {false, "ABCDEFGHI", ""},
      {false, "A.B", ""},
      {false, "..", ""},
      {false, "..\\X", ""},
      {false, "../X", ""},
      {false, "C:X", ""},
      {false, "A B", ""},
      {false, "A*", ""},
      // Dotted forms make the whole name.
      {true, "JOHN.SMI", "JOHN.SMI"},
      {true, "AB", "AB"},
      {true, "ab.c", "AB.C"},
      {true, "AB.", "AB"},
      {true, "J_SMITH.J_", ""},
      {true, "AB.CDEF", ""},
      {true, "ABCDEFGHI", ""},
      {true, "ABCDEFGHI.X", ""},
      {true, ".C", ""},
      {true, "A.B.C", ""},
      {true, "..", ""},
      {true, "C:X.Y", ""},
      {true, "\\X.Y", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.dotted ? " dotted" : " undotted"));
    // The limit of 8 applies to the part before the dot, so "ABCDEFGHI" fails in both forms. In
    // dotted form only the first dot is let through, which refuses "A.B.C" and "..", and the final
    // dot of "AB." is cut off.
    EXPECT_EQ(well_formed_file_name(c.name, c.dotted, ".M"), c.want);
  }
}

// accept_file_name of name for a message of PPN 2,2 from John Smith.
struct Outcome {
  int status;
  bool accepted;
  // Starts as the typed name and changes only on acceptance, so a refused "SMITH" does not turn
  // into "SMITH.M".
  std::string name;
};
Outcome accept(rig::RunRig& rig, const std::string& name,
               const std::vector<pc::KeyEvent>& keys,
               bool used_in_run = false) {
  Outcome out{0, false, name};
  out.status = rig.run(keys, [&](merger::Run& run) {
    // A null stream is enough here, because accept_file_name only asks whether the name is in the
    // table.
    if (used_in_run)
      tbl_put(run.correspondents.file_table, "SMITH.M",
              static_cast<Stream*>(nullptr));
    // The share question shows this text above itself, and the owner check on a file found on disk
    // is given the same slot.
    run.inputs.msg_slot.text = rig::message("John Smith 2,2");
    std::string ppn = "2,2";
    out.accepted = accept_file_name(run, &out.name, &ppn, "John Smith",
                                    run.inputs.msg_slot);
  });
  return out;
}

// The name is both in the file table and on disk under another PPN, so either check would ask if
// it came before the one for the misc file.
TEST(AcceptFileNameTest, MiscFileIsSharedWithoutQuestion) {
  struct Case {
    const char* what;
    uint16_t naming;
    const char* typed;
  } cases[] = {
      {"undotted", kLastName, "misc"},
      {"dotted", 0x141, "MISC.M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig::RunRig rig;
    rig.settings.naming = c.naming;
    // Another PPN's messages went to the misc file in this run and earlier.
    rig.write_mail_file("MISC.M", rig::message("Jo Smith 1,1"));
    std::string name = c.typed;
    bool accepted = false;
    // There are no keys, so status 0 proves that nothing was asked.
    EXPECT_EQ(rig.run({},
                      [&](merger::Run& run) {
                        tbl_put(run.correspondents.file_table, "MISC.M",
                                static_cast<Stream*>(nullptr));
                        std::string ppn = "2,2";
                        accepted =
                            accept_file_name(run, &name, &ppn, "John Smith",
                                             run.inputs.msg_slot);
                      }),
              0)
        << rig.screen();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(name, "MISC.M");
  }
}

// Names the finished SMITH.M, not the typed SMITH. The lines end in a bare LF because that is how
// screen() separates its rows, although the program prints CR LF.
const char kShareQuestion[] =
    "  SMITH.M is currently being used by another PPN.\n"
    "  Press S to SHARE it, any other key to edit name\n";

TEST(AcceptFileNameTest, RefusedNameRingsTheBellAndStaysForEditing) {
  for (bool beep : {true, false}) {
    SCOPED_TRACE(beep ? "beep" : "no beep");
    rig::RunRig rig;
    rig.settings.beep = beep;
    // 11 characters, over the 8 allowed before the extension.
    Outcome out = accept(rig, "TOOLONGNAME", {});
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.accepted);
    EXPECT_EQ(out.name, "TOOLONGNAME");
    EXPECT_EQ(rig.beeps(), beep ? 1 : 0);
  }
}

// A longer name on disk that merely begins the same way must not count as taken.
TEST(AcceptFileNameTest, NewNameIsAcceptedWithoutQuestion) {
  rig::RunRig rig;
  rig.write_mail_file("SMITHERS.M", rig::message("Al Smithers 3,3"));
  Outcome out = accept(rig, "SMITH", {});
  EXPECT_EQ(out.status, 0);
  EXPECT_TRUE(out.accepted);
  EXPECT_EQ(out.name, "SMITH.M");
}

// The file exists, but its first message is from the same correspondent, so no question comes up
// and the empty key script is enough.
TEST(AcceptFileNameTest, FileOfThisPpnOnDiskIsAccepted) {
  rig::RunRig rig;
  rig.write_mail_file("SMITH.M", rig::message("John Smith 2,2"));
  Outcome out = accept(rig, "SMITH", {});
  EXPECT_EQ(out.status, 0);
  EXPECT_TRUE(out.accepted);
  EXPECT_EQ(out.name, "SMITH.M");
}

TEST(AcceptFileNameTest, NameOfAnotherPpnIsSharedOnlyWithS) {
  struct Case {
    const char* what;
    bool used_in_run;  // else the file on disk holds another PPN's mail
    // The lower-case "s" has to work as well, although the code compares the answer with 'S' only.
    const char* key;
    bool accepted;
    const char* name;
  } cases[] = {
      {"used in this run, S", true, "s", true, "SMITH.M"},
      {"used in this run, other key", true, "Enter", false, "SMITH"},
      {"on disk, S", false, "S", true, "SMITH.M"},
      {"on disk, other key", false, "x", false, "SMITH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig::RunRig rig;
    // In the other cases the name is in the file table alone, which is looked at before the disk.
    if (!c.used_in_run)
      rig.write_mail_file("SMITH.M", rig::message("Jo Smith 1,1"));
    Outcome out =
        accept(rig, "SMITH", test_support::keys(c.key), c.used_in_run);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.accepted, c.accepted);
    EXPECT_EQ(out.name, c.name);

    // The same set-up once more without a key, so that the run stops at the question and the
    // screen can be read while it is up.
    rig::RunRig asking;
    if (!c.used_in_run)
      asking.write_mail_file("SMITH.M", rig::message("Jo Smith 1,1"));
    ASSERT_EQ(accept(asking, "SMITH", {}, c.used_in_run).status,
              rig::RunRig::kWaiting);
    EXPECT_NE(asking.screen().find(kShareQuestion), std::string::npos)
        << asking.screen();
    EXPECT_NE(asking.screen().find("Fm: John Smith 2,2"), std::string::npos)
        << "the message is shown while asking";
  }
}

}  // namespace
}  // namespace merger
