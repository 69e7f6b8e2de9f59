/*
 * Checks which names count as the same person and how find_ppn_by_name offers known correspondents
 * for a message that lacks a PPN. One table drives names_match directly. The other tests go
 * through find, which sets up a run with three correspondents, feeds it scripted keys and returns
 * the exit status, the verdict and the accepted PPN. A question left without a key shows as
 * kWaiting in that status.
 */
#include "merger/naming/ppn_question.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "merger/run/run_test_rig.h"

namespace merger {
namespace {

// Case is ignored and the shorter name need only be a prefix, so "" matches anyone. A bracket on
// one side ends the comparison there: "John [CIS]" meets "John Smith" on "John " alone.
TEST(NamesMatchTest, PrefixesAndBracketsMatch) {
  struct Case {
    const char* a;
    const char* b;
    bool match;
  } cases[] = {
      {"John Smith", "JOHN SMITH", true},    {"John", "John Smith", true},
      {"John Smith", "John", true},          {"", "Anyone", true},
      {"John [CIS]", "John Smith", true},    {"John [x]", "John Q", true},
      {"John [CIS]", "John [staff]", false},  // equal brackets compare on
      {"John Smith", "John Smythe", false},  {"Bob", "Rob", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(names_match(c.a, c.b), c.match);
    EXPECT_EQ(names_match(c.b, c.a), c.match);
  }
}

// find_ppn_by_name for a message from name, with three known
// correspondents.
struct Outcome {
  int status;
  bool found;
  std::string ppn;
};
Outcome find(rig::RunRig& rig, const std::string& name,
             const std::string& keys) {
  Outcome out{0, false, ""};
  out.status = rig.run(test_support::keys(keys), [&](merger::Run& run) {
    rig::RunRig::add_correspondent(run, "1,1", "John Smith");
    rig::RunRig::add_correspondent(run, "2,2", "Jane Doe");
    // This key is no readable PPN, and the question shows it as [*unknown*].
    rig::RunRig::add_correspondent(run, "\x01", "Jane Public");
    run.inputs.msg_slot.text = rig::message(name);
    out.found = find_ppn_by_name(run, run.inputs.msg_slot, name, &out.ppn);
    EXPECT_FALSE(run.screen.console->message_up()) << "the file list is back";
  });
  return out;
}

// An N moves on to the next match, so NNY with the empty name refuses two correspondents and
// accepts the third. Table order decides which one that is, hence the lists of allowed PPNs.
TEST(FindPpnByNameTest, OffersMatchingCorrespondentsUntilOneIsAccepted) {
  struct Case {
    const char* name;
    const char* keys;
    bool found;
    std::vector<std::string> ppns;  // any of these may be the one accepted
  } cases[] = {
      {"Jane Doe", "Y", true, {"2,2"}},
      {"jane", "xY", true, {"2,2", "\x01"}},  // asked again until Y or N
      {"Jane Doe", "N", false, {""}},
      {"Nobody", "", false, {""}},  // no question at all
      {"", "NNY", true, {"1,1", "2,2", "\x01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " keys " + c.keys);
    rig::RunRig rig;
    Outcome out = find(rig, c.name, c.keys);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.found, c.found);
    EXPECT_NE(std::find(c.ppns.begin(), c.ppns.end(), out.ppn), c.ppns.end())
        << out.ppn;
  }
}

TEST(FindPpnByNameTest, AsksWithTheMessageShown) {
  rig::RunRig rig;
  // With no key to read, the run stops at the question and leaves it on the screen for the checks
  // below.
  ASSERT_EQ(find(rig, "John", "").status, rig::RunRig::kWaiting);
  EXPECT_NE(rig.screen().find("  This message from John is missing a PPN -\n"
                              "  is this John Smith [1,1]?  (Y/N)\n"),
            std::string::npos)
      << rig.screen();
  EXPECT_NE(rig.screen().find("Fm: John"), std::string::npos);

  rig::RunRig unknown;
  ASSERT_EQ(find(unknown, "Jane P", "").status, rig::RunRig::kWaiting);
  EXPECT_NE(unknown.screen().find("is this Jane Public [*unknown*]?"),
            std::string::npos)
      << unknown.screen();
}

TEST(FindPpnByNameTest, MergeModeNeverAsks) {
  rig::RunRig rig;
  rig.settings.merge_mode = true;
  // No keys are scripted, so a question would end in kWaiting; status 0 shows that none was put,
  // although John Smith is known.
  Outcome out = find(rig, "John Smith", "");
  EXPECT_EQ(out.status, 0);
  EXPECT_FALSE(out.found);
}

}  // namespace
}  // namespace merger
