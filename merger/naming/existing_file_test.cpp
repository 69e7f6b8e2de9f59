/*
 * Runs find_existing_file and file_owner inside rig runs over small mail files and checks the
 * answer, the returned file name and PPN, the questions on screen and the order of file
 * operations. Each case builds its own rig, so no files or table entries carry over. The result
 * variables live outside the callback and are checked after the run has returned its exit code.
 */
#include "merger/naming/existing_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "merger/run/run_test_rig.h"

namespace merger {
namespace {

using rig::message;

// A message file whose first message is from this sender, then another.
std::string mail_file(const std::string& from) {
  // The second sender, 8,8, is there to show that only the first message decides whose file it is.
  return message(from) + message("Someone Else 8,8", "06-Jan-92 10:00");
}

// SMITH.M and SMITHX.MD carry the same name with different PPNs, so a match by name alone would
// show up. SMITHERS.M has its PPN in brackets, SMYTHE.M falls outside SMIT*, and EMPTY.M has no
// owner to read.
void write_mail_files(rig::RunRig& rig) {
  rig.write_mail_file("SMITH.M", mail_file("John Smith 1,1"));
  rig.write_mail_file("SMITHERS.M", mail_file("Al Smithers [2,2]"));
  rig.write_mail_file("SMITHX.MD", mail_file("John Smith 3,3"));
  rig.write_mail_file("SMYTHE.M", mail_file("Jo Smythe 4,4"));
  rig.write_mail_file("EMPTY.M", "");
}

// For 2,2 the search has to pass over SMITH.M, which is 1,1's, and go on to SMITHERS.M. With an
// empty proposal EMPTY.M is covered by the pattern too, and its unknown owner must not end the
// search.
TEST(FindExistingFileTest, FindsTheFileWhoseFirstMessageIsThePpns) {
  struct Case {
    const char* ppn;
    const char* proposal;
    uint16_t naming;
    bool found;
    const char* file_name;
  } cases[] = {
      {"1,1", "SMITH", kLastName, true, "SMITH.M"},
      {"2,2", "SMITH", kLastName, true, "SMITHERS.M"},
      {"3,3", "SMITH", kLastName, false, "SMITH"},  // other extension
      {"4,4", "SMITH", kLastName, false, "SMITH"},  // not under SMIT*
      {"9,9", "SMITH", kLastName, false, "SMITH"},
      {"1,1", "SMITH.JOH", 0x114, true, "SMITH.M"},  // dotted: any extension
      {"3,3", "SMITH.J", 0x194, true, "SMITHX.MD"},
      // A name that gives no letters searches every message file.
      {"1,1", "", kLastName, true, "SMITH.M"},
      {"4,4", "", kLastName, true, "SMYTHE.M"},
      {"9,9", "", kLastName, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ppn) + " " + c.proposal);
    rig::RunRig rig;
    rig.settings.naming = c.naming;
    write_mail_files(rig);
    // Starts as the opposite of the expected answer, so a callback that did not run cannot pass.
    bool found = !c.found;
    std::string file_name = c.proposal;
    EXPECT_EQ(rig.run({},
                      [&](merger::Run& run) {
                        std::string ppn = c.ppn;
                        found =
                            find_existing_file(run, &ppn, "John Smith",
                                               &file_name, run.inputs.msg_slot);
                        // A PPN given by the caller must come back unchanged, whether or not a
                        // file was found.
                        EXPECT_EQ(ppn, c.ppn);
                      }),
              0);
    EXPECT_EQ(found, c.found);
    // After a failed search the proposal must still be there, since the caller's string is
    // overwritten only on a match.
    EXPECT_EQ(file_name, c.file_name);
  }
}

// With no PPN, the name picks the files worth asking about and the user's key decides. The keys
// "xn" and "qy" begin with one that is no answer, so the question has to come again. After a no
// for SMITH.M, SMITHERS.M raises no second question because "Al Smithers" does not match "John
// Smith".
TEST(FindExistingFileTest, MessageWithoutPpnAsksAboutAMatchingFile) {
  struct Case {
    const char* keys;
    bool found;
    const char* ppn;
  } cases[] = {{"Y", true, "1,1"}, {"xn", false, ""}, {"qy", true, "1,1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    rig::RunRig rig;
    rig.write_mail_file("SMITH.M", mail_file("John Smith 1,1"));
    rig.write_mail_file("SMITHERS.M", mail_file("Al Smithers 2,2"));
    bool found = !c.found;
    std::string ppn = "old";
    EXPECT_EQ(rig.run(test_support::keys(c.keys),
                      [&](merger::Run& run) {
                        run.inputs.msg_slot.text = message("John Smith");
                        ppn.clear();
                        std::string file_name = "SMITH";
                        found =
                            find_existing_file(run, &ppn, "John Smith",
                                               &file_name, run.inputs.msg_slot);
                      }),
              0);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(ppn, c.ppn);
  }

  // No keys are supplied here, so the run stops at the question and its text can be read from the
  // screen. The name "John" matches "John Smith" as its beginning, and from_sav makes the wording
  // "to" instead of "from".
  rig::RunRig rig;
  rig.write_mail_file("SMITH.M", mail_file("John Smith 1,1"));
  ASSERT_EQ(rig.run({},
                    [&](merger::Run& run) {
                      run.inputs.sav_slot.text = message("John Smith");
                      run.inputs.sav_slot.from_sav = true;
                      std::string ppn, file_name = "SMITH";
                      find_existing_file(run, &ppn, "John", &file_name,
                                         run.inputs.sav_slot);
                    }),
            rig::RunRig::kWaiting);
  EXPECT_NE(rig.screen().find("  This message to John is missing a PPN -\n"
                              "  is this John Smith [1,1]?  (Y/N)\n"),
            std::string::npos)
      << rig.screen();
}

// Pins the order of the handle exchange: the reserve is closed first, then the mail file, and only
// then is the reserve created again.
TEST(FileBelongsTest, ReleasesAndRetakesTheReserveHandle) {
  rig::RunRig rig;
  rig.write_mail_file("SMITH.M", mail_file("John Smith 1,1"));
  Owner owner = Owner::kOther;
  EXPECT_EQ(
      rig.run({},
              [&](merger::Run& run) {
                rig.scenario.files().disarm_all();
                // The run has already used files before the callback starts, so only events after
                // this count belong to file_owner.
                size_t before = rig.scenario.files().events().size();
                std::string ppn = "1,1";
                owner = file_owner(run, &ppn, "John Smith", "SMITH.M",
                                   run.inputs.msg_slot);
                std::vector<dos::FileEvent> events(
                    rig.scenario.files().events().begin() + before,
                    rig.scenario.files().events().end());
                ASSERT_EQ(events.size(), 3u);
                EXPECT_EQ(events[0].operation, dos::FaultOperation::kClose);
                EXPECT_EQ(events[0].path, "PIGEON.TMP");
                EXPECT_EQ(events[1].operation, dos::FaultOperation::kClose);
                EXPECT_EQ(events[1].path, "MAIL\\SMITH.M");
                EXPECT_EQ(events[2].operation, dos::FaultOperation::kCreate);
                EXPECT_EQ(events[2].path, "PIGEON.TMP");
                // The new stream must also be stored back in the run, because the next call closes
                // the reserve through it.
                EXPECT_TRUE(run.inputs.reserve_stream &&
                            run.inputs.reserve_stream->is_open());
              }),
      0);
  EXPECT_EQ(owner, Owner::kThis);
}

// Both failures must end the run with exit code 1 and put the DOS error number on the screen. A
// case with empty contents writes no file, which is how GONE.M comes to be absent.
TEST(FileBelongsTest, FailuresEndTheRun) {
  struct Case {
    const char* what;
    const char* file;
    std::string contents;
    bool fail_reserve;
    const char* error;
  } cases[] = {
      {"file gone", "GONE.M", "", false, "error 2 checking GONE.M"},
      {"no temp file", "SMITH.M", mail_file("John Smith 1,1"), true,
       "error 5 reopening temp file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig::RunRig rig;
    if (!c.contents.empty()) rig.write_mail_file(c.file, c.contents);
    EXPECT_EQ(rig.run({},
                      [&](merger::Run& run) {
                        if (c.fail_reserve) {
                          // Armed inside the callback because PIGEON.TMP is already open by then;
                          // the first creation after this point is the one file_owner makes after
                          // its check.
                          rig.scenario.files().fail_nth(
                              dos::FaultOperation::kCreate, 1, EACCES,
                              "PIGEON.TMP");
                        }
                        std::string ppn = "1,1";
                        file_owner(run, &ppn, "John Smith", c.file,
                                   run.inputs.msg_slot);
                      }),
              1);
    EXPECT_NE(rig.screen().find(c.error), std::string::npos) << rig.screen();
  }
}

// A crash can leave a first message cut off anywhere: the run neither
// stops at it nor takes the file for another correspondent's.
TEST(FileBelongsTest, AFileWithoutAWholeFirstMessageHasNoKnownOwner) {
  const std::string whole = mail_file("John Smith 1,1");
  const struct {
    const char* what;
    std::string contents;
  } cases[] = {
      {"no message at all", "\r\n\x1A"},
      {"empty", ""},
      {"a bad header", "#: 1\r\n 05-Jan-92 10:00\r\nSb: x\r\nTo: Me 1,1\r\n"},
      {"cut after its first byte", "#"},
      {"cut in its header", whole.substr(0, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rig::RunRig rig;
    rig.write_mail_file("TORN.M", c.contents);
    Owner owner = Owner::kThis;
    EXPECT_EQ(rig.run({},
                      [&](merger::Run& run) {
                        std::string ppn;
                        // The empty name matches every name and the PPN is empty, so a header
                        // wrongly accepted would bring up the question. With no keys to answer it,
                        // the run would wait instead of returning 0.
                        owner = file_owner(run, &ppn, "", "TORN.M",
                                           run.inputs.msg_slot);
                      }),
              0)
        << rig.screen();
    EXPECT_EQ(owner, Owner::kUnknown);
  }
}

}  // namespace
}  // namespace merger
