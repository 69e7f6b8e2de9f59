#include "merger/file_naming.h"

#include <gtest/gtest.h>

#include "merger/review_call.h"
#include "merger/run_test_rig.h"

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
                      decision = propose_file_name(run, &ppn, "John Smith",
                                                   &file_name, run.msg_slot);
                    }),
            0);
  EXPECT_EQ(decision, kSaveAll);
  EXPECT_EQ(file_name, "SMITHJ.M");
}

}  // namespace
}  // namespace merger
