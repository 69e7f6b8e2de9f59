#include "merger/review/file_naming.h"

#include <gtest/gtest.h>

#include <set>

#include "merger/journal/journal_state.h"
#include "merger/merge/output_files.h"
#include "merger/review/review_call.h"
#include "merger/run/correspondent.h"
#include "merger/run/merge_steps.h"
#include "merger/run/run_test_rig.h"
#include "merger/start_up.h"
#include "platform/dos/directory_times_for_tests.h"

namespace merger {
namespace {

struct Form {
  const char* letters;
  uint16_t bits;
};
const Form kF{"F", 0x001}, kL{"L", 0x004}, kFLI{"FLI", 0x0C1},
    kFIL{"FIL", 0x049}, kFMIL{"FMIL", 0x04B}, kLFI{"LFI", 0x094},
    kLFMI{"LFMI", 0x0B4}, kFdotL{"F.L", 0x141}, kFdotLI{"F.LI", 0x1C1},
    kLdotF{"L.F", 0x114}, kLdotFI{"L.FI", 0x194}, kLdotFMI{"L.FMI", 0x1B4};

TEST(MakeFileNameTest, TwelveFormsOfOneName) {
  struct Case {
    Form form;
    const char* want;
  } cases[] = {
      {kF, "JOHN"},          {kL, "SMITH"},        {kFLI, "JOHNS"},
      {kFIL, "JSMITH"},      {kFMIL, "JPSMITH"},   {kLFI, "SMITHJ"},
      {kLFMI, "SMITHJP"},    {kFdotL, "JOHN.SMI"}, {kFdotLI, "JOHN.S"},
      {kLdotF, "SMITH.JOH"}, {kLdotFI, "SMITH.J"}, {kLdotFMI, "SMITH.JP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form.letters);
    bool ppn_based = true;
    EXPECT_EQ(make_file_name(c.form.bits, "1,1", "John Paul Smith", &ppn_based),
              c.want);
    EXPECT_FALSE(ppn_based);
  }
}

TEST(MakeFileNameTest, RoomAndOddNames) {
  struct Case {
    const char* name;
    Form form;
    const char* want;
  } cases[] = {
      {"John Paul Smith MD", kLFMI, "SMITHJP"},
      {"JOHN SMITH", kFLI, "JOHNS"},
      {"Smith", kF, "SMITH"},  // a single word serves as first name
      {"Smith", kFLI, "SMITH"},
      {"Smith", kFdotL, "SMITH"},  // no second part: no "."
      {"J. R. R. Tolliver", kFMIL, "JRRTOLLI"},
      {"Bartholomew Featherstonehaugh", kLFI,
       "FEATHERB"},  // room kept for the initial
      {"Bartholomew Featherstonehaugh", kLFMI, "FEATHERB"},
      {"Bartholomew Featherstonehaugh", kFLI, "BARTHOLF"},
      {"Bartholomew Featherstonehaugh", kFIL, "BFEATHER"},
      {"A B C D E Fgh", kLFMI, "FGHABC"},
      {"John R.", kL, "JOHN"},  // a lone initial is no last name here
      {"John R.", kFLI, "JOHNR"},
      {"Sysop Fred", kL, "FRED"},
      {"J\xFCrgen Wei\xDF", kFLI, "JW"},  // only the letters before the accent
      {"C:..\\Evil", kL, "EVIL"},         // nothing but letters and digits
      {"O'Brien", kL, "BRIEN"},           // the apostrophe parts the words
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " /N" + c.form.letters);
    bool ppn_based = true;
    EXPECT_EQ(make_file_name(c.form.bits, "1,1", c.name, &ppn_based), c.want);
    EXPECT_FALSE(ppn_based);
  }
}

TEST(MakeFileNameTest, NamelessMessagesTakeThePpn) {
  struct Case {
    const char* name;
    const char* ppn;
    const char* want;
  } cases[] = {
      {"", "76543,21", "7654321"},
      {"(CIS)", "123456,789", "12345678"},  // nine digits lose the last
      {"../..\\", "1,1", "11"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ppn);
    bool ppn_based = false;
    EXPECT_EQ(make_file_name(kL.bits, c.ppn, c.name, &ppn_based), c.want);
    EXPECT_TRUE(ppn_based);
  }
}

TEST(CopyAlnumTest, StopsAtOtherCharactersAndAtN) {
  EXPECT_EQ(copy_alnum("Ab1-cd", 8), "Ab1");
  EXPECT_EQ(copy_alnum("Abcdef", 3), "Abc");
  EXPECT_EQ(copy_alnum(".x", 3), "");
}

TEST(ProposeFileNameTest, FileOfAnEarlierRunIsTakenWithoutPrompt) {
  rig::RunRig rig;
  rig.write_mail_file("SMITH.M", rig::message("John Smith 1,1"));
  rig.write_mail_file("SMITHJ.M", rig::message("John Smith 2,2"));
  std::string file_name;
  int decision = -1;
  EXPECT_EQ(rig.run({},
                    [&](merger::Run& run) {
                      std::string ppn = "2,2";
                      decision =
                          propose_file_name(run, &ppn, "John Smith", &file_name,
                                            run.inputs.msg_slot);
                    }),
            0);
  EXPECT_EQ(decision, kSaveAll);
  EXPECT_EQ(file_name, "SMITHJ.M");
}

// Whole decisions with autoname, through the journal's check before each
// open. A new name costs the naming one look at message_dir, whose answer the
// name check takes, and the journal's check before the first open one more.
// Files that another program made in
// message_dir after the last decision and before this one are seen all the
// same: an earlier run's file of the correspondent is taken, and a name on disk
// that another PPN's mail holds is shared only when the user says so.
TEST(ProposeFileNameTest, NewNameCostsTwoLooksAndFilesMadeBeforeAreSeen) {
  rig::RunRig r;
  r.settings.autoname = true;
  r.settings.beep = false;
  r.write_mail_file("OTHER.M", rig::message("Di Other 400,4"));
  const std::string baker_before = rig::message("Bob Baker 200,2");
  const std::string cole_before = rig::message("Cy Cole 999,9");
  const std::string ann = rig::message("Ann Archer 100,1", "01-Mar-92 10:00");
  const std::string bob = rig::message("Bob Baker 200,2", "02-Mar-92 10:00");
  const std::string cy = rig::message("Cy Cole 300,3", "03-Mar-92 10:00");
  const std::string ed = rig::message("Ed Eady 500,5", "04-Mar-92 10:00");
  r.scenario.dir().write_file("EASYPLEX.MSG", ann + bob + cy + ed);
  dos::age_directory(r.scenario.dir().path("MAIL"));
  std::vector<int> looks;
  std::vector<std::string> file_names;
  int status = r.run(test_support::keys("S"), [&](merger::Run& run) {
    start_journal(run);
    run.inputs.msg_stream = file_open(run.host.files, "", "EASYPLEX.MSG", "rb");
    run.inputs.msg_slot.stream = run.inputs.msg_stream.get();
    while (Slot* slot = next_message(run)) {
      const int before = r.scenario.files().looks();
      const MessageDecision decision = decide_message(run, *slot);
      ASSERT_TRUE(decision.write);
      looks.push_back(r.scenario.files().looks() - before);
      file_names.push_back(
          file_name_of(*find_correspondent(run.correspondents, slot->ppn)));
      write_message(run, *slot, decision);
      run.journal.processed(*slot, decision, run.counters.no_ppn_counter);
      slot->text.clear();
      if (looks.size() == 1) {
        r.write_mail_file("BAKER.M", baker_before);
        r.write_mail_file("COLE.M", cole_before);
      }
    }
    // As the end of a run does, so that every byte is on the host.
    close_output_files(run);
  });
  ASSERT_EQ(status, 0) << r.screen();
  EXPECT_EQ(file_names, (std::vector<std::string>{"ARCHER.M", "BAKER.M",
                                                  "COLE.M", "EADY.M"}));
  // Bob's file was found by the naming's look; Cole's name was found taken
  // by it and checked once more by name. Before each first open the journal
  // asks whether the file is there.
  EXPECT_EQ(looks, (std::vector<int>{2, 2, 3, 2}));
  EXPECT_EQ(r.scenario.dir().read_file("MAIL/ARCHER.M"), ann);
  EXPECT_EQ(r.scenario.dir().read_file("MAIL/BAKER.M"), baker_before + bob);
  EXPECT_EQ(r.scenario.dir().read_file("MAIL/COLE.M"), cole_before + cy);
  EXPECT_EQ(r.scenario.dir().read_file("MAIL/EADY.M"), ed);

  std::vector<std::string> journals = r.scenario.state_dir().list();
  ASSERT_EQ(journals.size(), 1u);
  JournalState state;
  ASSERT_TRUE(replay(
      read_records(r.scenario.state_dir().read_file(journals[0])).records,
      &state));
  EXPECT_EQ(state.created, (std::set<std::string>{"ARCHER.M", "EADY.M"}));
}

}  // namespace
}  // namespace merger
