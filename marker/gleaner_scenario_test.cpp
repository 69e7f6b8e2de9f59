// gleaner run whole on a test host: start-up, its message screens and the
// forum prompts, driven by key scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "marker/gleaner.h"
#include "marker/qsn_text_fixture.h"
#include "marker/state/catalogue.h"
#include "marker/state/side_store.h"
#include "testing/key_script.h"
#include "testing/scenario.h"

namespace marker {
namespace {

using test_support::keys;

constexpr char kBanner[] = "\nGLEANER V1.43\n\n";
constexpr char kNavigation[] =
    "\n"
    "Press <right arrow> to skip to the next forum.\n"
    "Press <left arrow> to skip to the previous forum.\n"
    "Press <Esc> if you are finished marking all forums.\n";

// A .QSN file of one thread per subject, in section 1.
std::string qsn_of(const std::vector<std::string>& subjects) {
  std::string text;
  int number = 100;
  for (const std::string& subject : subjects)
    text += std::to_string(number++) + ": " + subject +
            "  S 1 / General\r\n   0 replies\r\n";
  return text;
}

// PARAMS.CIS in the current directory naming it as the data directory.
void write_params(test_support::Scenario& s,
                  const std::string& name = "Jane Q. Public", int lines = 82,
                  const std::string& data_directory = "") {
  std::vector<std::string> text(static_cast<size_t>(lines), "x");
  text[13] = data_directory;
  if (lines >= 82) text[81] = name;
  s.dir().write_params_cis(text);
}

int run_gleaner(test_support::Scenario& s,
                const std::vector<std::string>& args = {}) {
  return s.run([&](platform::Host& h) { return gleaner_run(h, args); });
}

class GleanerScenarioTest : public ::testing::Test {
 protected:
  void params(const std::string& name = "Jane Q. Public", int lines = 82,
              const std::string& data_directory = "") {
    write_params(s, name, lines, data_directory);
  }

  int run(const std::vector<std::string>& args = {}) {
    return run_gleaner(s, args);
  }

  test_support::Scenario s;
};

TEST_F(GleanerScenarioTest, AQuestionMarkShowsTheInformationScreenOnly) {
  s.env()["GLEANER"] = "n";
  EXPECT_EQ(run({"/d?", "t"}), 0);  // no PARAMS.CIS is needed
  std::string text = s.screen_text();
  EXPECT_EQ(text.rfind(std::string(kBanner) +
                           "GLEANER is an intelligent thread marking program "
                           "to be used instead of the\nTAPCIS \"M\" command.",
                       0),
            0u);
  EXPECT_NE(text.find("\nthe \"O\" command to read the threads marked by "
                      "GLEANER.\n\nGLEANER will consolidate"),
            std::string::npos);
  EXPECT_NE(text.find("\nexpressed a lack of interest.\n\nThe full value"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 34),
            "\nadditional benefit from GLEANER.\n");
  EXPECT_EQ(s.terminal().last_end(), pc::EndPicture::kKeep);
}

// Only a TAPPATH that names no directory at all is told of, on standard
// error: the screen cannot say why the file was not found.
TEST(GleanerScenario, AMissingParameterFileEndsWithStatus1) {
  const struct {
    const char* what;
    const char* tappath;  // null: not set
    const char* err;
  } cases[] = {
      {"no TAPPATH", nullptr, ""},
      {"a directory without PARAMS.CIS", "tap", ""},
      {"no such directory", " no/such/dir ",
       "TAPPATH names no/such/dir, which does not exist; no PARAMS.CIS was "
       "read\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::Scenario s;
    s.dir().make_dir("tap");
    if (c.tappath) s.env()["TAPPATH"] = c.tappath;
    EXPECT_EQ(run_gleaner(s), 1);
    EXPECT_EQ(s.screen_text(),
              std::string(kBanner) +
                  "GLEANER can't find your TAPCIS parameters file (called "
                  "PARAMS.CIS).\n"
                  "\n"
                  "Either run GLEANER from the same subdirectory where you "
                  "run TAPCIS,\n"
                  "or set the TAPPATH environment variable like this:\n"
                  "\n"
                  "   C>set tappath=c:\\tapcis\n");
    EXPECT_EQ(s.err(), c.err);
  }
}

TEST_F(GleanerScenarioTest, AShortParameterFileEndsWithStatus1) {
  params("", 81);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(s.screen_text(),
            std::string(kBanner) + "Error reading PARAMS.CIS!\n");
}

TEST_F(GleanerScenarioTest, NoQsnFileEndsWithStatus0) {
  params();
  s.dir().write_file("IBMSYS.MSG", "");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(s.screen_text(),
            std::string(kBanner) +
                "Looking for *.QSN\n"
                "\n"
                "No QSN files found!\n"
                "\n"
                "GLEANER must be run immediately after TAPCIS processes at "
                "least\n"
                "one \"Q\" forum.  Run TAPCIS and issue the \"N\" command "
                "with a \"Q\"\n"
                "forum active, and then run GLEANER again.\n");
}

TEST_F(GleanerScenarioTest, ADataDirectoryTooLongToShowIsARunTimeError) {
  params("Jane", 82, std::string(70, 'D') + "\\");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(s.out(), "Version 1.43: Fatal error #5 in statement 510\n");
  EXPECT_EQ(s.terminal().last_end(), pc::EndPicture::kClear);
}

TEST_F(GleanerScenarioTest, TheFarewellNamesTheUser) {
  const struct {
    std::string name, farewell;
  } cases[] = {
      {"Jane Q. Public", "Thank you for using GLEANER, Jane!"},
      {"  ", "Thank you for using GLEANER!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.farewell);
    params(c.name);
    s.dir().write_file("EMPTY.QSN", "no entries\r\n");
    s.script(keys("Esc"));
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(s.screen_text(), std::string(kBanner) +
                                   "Forum: EMPTY\n"
                                   "Processing EMPTY.QSN...\n"
                                   "\n"
                                   "No threads found in .QSN file.\n" +
                                   kNavigation + "\n" + c.farewell + "\n");
  }
}

TEST_F(GleanerScenarioTest, AnExistingMarkFileAsksFirst) {
  params();
  s.dir().write_file("ALPHA.QSN", qsn_of({"Modem help"}));
  s.dir().write_file("ALPHA.MRK", "RT 7 ONLY\r\n");
  s.script(keys("x", "Esc"));  // any other key asks again
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(s.terminal().beeps(), 2);
  std::string asked = std::string(kBanner) +
                      "\n"
                      "ALPHA.MRK already exists!\n"
                      "\n"
                      "Press A to append or change marks for this forum.\n"
                      "Press O to overwrite (redo) this forum.\n" +
                      kNavigation;
  EXPECT_EQ(s.screen_text(), asked + "\nThank you for using GLEANER, Jane!\n");
  EXPECT_EQ(s.dir().read_file("ALPHA.MRK"), "RT 7 ONLY\r\n");
}

TEST_F(GleanerScenarioTest, TheMarkFileKeysMoveBetweenForums) {
  params();
  s.dir().write_file("ALPHA.QSN", qsn_of({"Modem help"}));
  s.dir().write_file("ALPHA.MRK", "RT 7 ONLY\r\n");
  s.dir().write_file("BETA.QSN", "");
  // ALPHA: left (already at the first forum), right back to ALPHA, Enter
  // (next forum); BETA: left (previous: ALPHA again), Esc.
  s.script(keys("Left", "Right", "Enter", "Left", "Esc"));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(s.terminal().beeps(), 4);  // 3 mark file questions, 1 at first
  EXPECT_EQ(s.row(4), "ALPHA.MRK already exists!");
  EXPECT_EQ(s.dir().read_file("ALPHA.MRK"), "RT 7 ONLY\r\n");
}

TEST_F(GleanerScenarioTest, AltCEndsAtOnceWithAClearedScreen) {
  params();
  s.dir().write_file("ALPHA.QSN", "");
  s.dir().write_file("GLEANER.GLN", "modem\r\n");
  s.script(keys("Alt-C"));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(s.terminal().last_end(), pc::EndPicture::kClear);
  EXPECT_EQ(s.screen_text(), "");
  EXPECT_EQ(s.out(), "");
  EXPECT_TRUE(s.files().done(dos::FaultOperation::kCreate).empty());
  EXPECT_TRUE(s.files().done(dos::FaultOperation::kRemove).empty());
}

TEST_F(GleanerScenarioTest, AForumIsMarkedAndItsFilesWritten) {
  params();
  s.dir().write_file("ALPHA.QSN", qsn_of({"Modem help", "Printers"}));
  s.dir().write_file("ALPHA.GLN", "R 1modem help\r\n");
  // Group "2" (read before) shows Modem help marked; Esc ends it. Group "0"
  // shows Printers unmarked: R marks it, Esc ends it.
  s.script(keys("Esc", "r", "Esc"));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(s.dir().read_file("ALPHA.MRK"), "RT 100 ONLY\r\nRT 101 ONLY\r\n");
  EXPECT_EQ(s.dir().read_file("ALPHA.GLN"), "R 1modem help\r\nR 1printers\r\n");
  // The farewell does not go over the marking screen.
  EXPECT_EQ(s.screen_text(),
            std::string(kBanner) + "\nThank you for using GLEANER, Jane!\n");
  EXPECT_EQ(s.attr(0, 0), s.attr(24, 0));
}

TEST_F(GleanerScenarioTest, AppendModeKeepsTheOldMarks) {
  params();
  s.dir().write_file("ALPHA.QSN", qsn_of({"Modem help", "Printers"}));
  s.dir().write_file("ALPHA.MRK", "RT 101 ONLY\r\nRT 55 ONLY\r\n");
  // A; group "y" (Printers, marked), Esc; group "n" (Modem help), Esc.
  s.script(keys("a", "Esc", "Esc"));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(s.dir().read_file("ALPHA.MRK"), "RT 101 ONLY\r\n");
}

TEST_F(GleanerScenarioTest, AFullSideStoreIsFatalAndEarlierForumsStay) {
  params();
  s.dir().write_file("ALPHA.QSN", qsn_of({"Modem help"}));
  // More threads of the longest subjects than the side store holds.
  const int threads =
      kSideStoreThreads + kSideStoreCatalogueRoom / (2 + 80) + 1;
  s.dir().write_file("BETA.QSN", generated_qsn(threads, 78));
  // ALPHA: group "0", R, Esc; then BETA does not fit the side store.
  s.script(keys("r", "Esc"));
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(s.out(), "Version 1.43: Fatal error #14 in statement 250\n");
  EXPECT_FALSE(s.terminal().started());
  EXPECT_EQ(s.dir().read_file("ALPHA.MRK"), "RT 100 ONLY\r\n");
  EXPECT_FALSE(s.dir().exists("BETA.GLN"));
}

TEST_F(GleanerScenarioTest, AForumOfTwentyThousandThreadsIsMarkedByGroup) {
  // Two threads hold messages to the user, two were read before, and the
  // other 19,996 know nothing: too many for one group.
  params();
  constexpr int kThreads = 20000;
  s.dir().write_file("BIG.QSN", generated_qsn(kThreads));
  std::string to_you;
  for (int n : {7, 12345}) to_you += generated_message_to_you(n);
  s.dir().write_file("BIG.MSG", to_you);
  std::string history;
  for (int n : {8, 19999}) history += "R" + generated_key(n) + "\r\n";
  s.dir().write_file("BIG.GLN", history);

  // The screen where the program waits for the key after script.
  auto screen_after = [&](const std::vector<pc::KeyEvent>& script) {
    s.script(script);
    try {
      gleaner_run(s.host(), {"d"});
    } catch (const term::KeyScriptExhausted& e) {
      return e.screen_text();
    }
    ADD_FAILURE() << "the program ended";
    return std::string();
  };

  SideStore catalogue_only;
  std::string dlkeys;
  build_catalogue(catalogue_only, dlkeys);
  const int free_bytes = catalogue_only.free_bytes() - kThreads * (2 + 2 + 24);
  std::string first_group = screen_after({});
  EXPECT_NE(first_group.find("BIG: 20000 threads\n"), std::string::npos);
  EXPECT_NE(first_group.find("These threads contain messages addressed to "
                             "you.    (at 1 of 2 in group)\n"),
            std::string::npos);
  // Section 6 (thread 12345) sorts before section 8 (thread 7).
  EXPECT_NE(first_group.find(generated_subject(12345) + "  S 6 / Section 6"),
            std::string::npos);
  EXPECT_NE(first_group.find(generated_subject(7) + "  S 8 / Section 8"),
            std::string::npos);
  EXPECT_NE(first_group.find("(mem=" + std::to_string(free_bytes) + ")"),
            std::string::npos);

  std::string second_group = screen_after(keys("Esc"));
  EXPECT_NE(second_group.find("You've previously read these threads."),
            std::string::npos);
  EXPECT_NE(second_group.find(generated_subject(8)), std::string::npos);
  EXPECT_NE(second_group.find(generated_subject(19999)), std::string::npos);

  EXPECT_NE(screen_after(keys("Esc", "Esc"))
                .find("Maximum of 300 threads exceeded.\n"
                      "Press any key to skip this forum.\n"),
            std::string::npos);

  // The key skips the forum: nothing is written.
  s.script(keys("Esc", "Esc", "x"));
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(s.dir().exists("BIG.MRK"));
  EXPECT_EQ(s.dir().read_file("BIG.GLN"), history);
}

// Every file of the data directory, name -> bytes.
std::map<std::string, std::string> files_of(const test_support::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : dir.list()) files[name] = dir.read_file(name);
  return files;
}

// A file that is there but cannot be opened or read is never taken for a
// missing one: the run ends before any forum, or the forum is left, and no
// file is created, replaced or deleted.
TEST(GleanerUnreadableFileTest, TheFileIsKeptByteForByte) {
  using dos::FaultOperation;
  // The screen's end when the forum is left: the line shown just before,
  // the line that names the file, the forum prompt (Esc) and the farewell.
  auto forum_left = [](const std::string& shown_before, const char* file) {
    return shown_before + "\nCan't open or read " + file + "\n" + kNavigation +
           "\nThank you for using GLEANER, Jane!\n";
  };
  const std::string start = std::string(kBanner) + "Looking for *.QSN\n\n";
  const std::string params_error =
      std::string(kBanner) + "Error reading PARAMS.CIS!\n";
  const struct {
    const char* what;
    FaultOperation operation;
    int nth;
    const char* file;
    std::vector<pc::KeyEvent> keys;
    int status;
    std::string screen_end;
  } cases[] = {
      {"history, open refused", FaultOperation::kOpen, 1, "ALPHA.GLN",
       keys("Esc"), 0, forum_left("Processing ALPHA.MSG...", "ALPHA.GLN")},
      {"history, read fails", FaultOperation::kRead, 1, "ALPHA.GLN",
       keys("Esc"), 0, forum_left("Processing ALPHA.GLN...", "ALPHA.GLN")},
      {"messages, open refused", FaultOperation::kOpen, 1, "ALPHA.MSG",
       keys("Esc"), 0, forum_left("Processing ALPHA.QSN...", "ALPHA.MSG")},
      {"messages, read fails", FaultOperation::kRead, 1, "ALPHA.MSG",
       keys("Esc"), 0, forum_left("Processing ALPHA.MSG...", "ALPHA.MSG")},
      {"thread list, open refused", FaultOperation::kOpen, 1, "ALPHA.QSN",
       keys("Esc"), 0,
       forum_left("Forum: ALPHA\nProcessing ALPHA.QSN...", "ALPHA.QSN")},
      // The threads are all in the first buffer fill; the second one fails.
      {"thread list, read fails after its threads", FaultOperation::kRead, 2,
       "ALPHA.QSN", keys("Esc"), 0,
       forum_left("Forum: ALPHA\nProcessing ALPHA.QSN...", "ALPHA.QSN")},
      {"mark file, open refused", FaultOperation::kOpen, 1, "ALPHA.MRK",
       keys("Esc"), 0, forum_left("Forum: ALPHA", "ALPHA.MRK")},
      {"mark file, read fails in append mode", FaultOperation::kRead, 1,
       "ALPHA.MRK", keys("a", "Esc"), 0,
       forum_left("Processing ALPHA.MRK...", "ALPHA.MRK")},
      {"preferences, open refused",
       FaultOperation::kOpen,
       1,
       "GLEANER.GLN",
       {},
       1,
       start + "Can't open or read GLEANER.GLN\n"},
      {"preferences, read fails",
       FaultOperation::kRead,
       1,
       "GLEANER.GLN",
       {},
       1,
       start + "Reading GLEANER.GLN (global preferences file)...\n"
               "Can't open or read GLEANER.GLN\n"},
      {"parameters, open refused",
       FaultOperation::kOpen,
       1,
       "PARAMS.CIS",
       {},
       1,
       params_error},
      {"parameters, read fails",
       FaultOperation::kRead,
       1,
       "PARAMS.CIS",
       {},
       1,
       params_error},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::Scenario s;
    write_params(s);
    s.dir().write_file("GLEANER.GLN", "modem\r\n\r\nsale\r\n");
    s.dir().write_file("ALPHA.QSN", qsn_of({"Modem help", "Printers"}) +
                                        std::string(70000, '-') + "\r\n");
    s.dir().write_file("ALPHA.MSG",
                       "## 1301 S1/General\r\n    12-Jan-88\r\n"
                       "Sb: Printers\r\n");
    s.dir().write_file("ALPHA.GLN", "S 1\r\nR 1modem help\r\n");
    if (std::string(c.file) == "ALPHA.MRK")
      s.dir().write_file("ALPHA.MRK", "RT 100 ONLY\r\n");
    const std::map<std::string, std::string> before = files_of(s.dir());

    s.files().fail_nth(c.operation, c.nth,
                       c.operation == FaultOperation::kOpen ? EACCES : EIO,
                       c.file);
    s.script(c.keys);
    EXPECT_EQ(run_gleaner(s), c.status);
    const std::string screen = s.screen_text();
    EXPECT_GE(screen.size(), c.screen_end.size());
    EXPECT_EQ(screen.substr(screen.size() -
                            std::min(screen.size(), c.screen_end.size())),
              c.screen_end);
    EXPECT_EQ(files_of(s.dir()), before);
    for (const dos::FileEvent& event : s.files().events())
      EXPECT_TRUE(event.operation == FaultOperation::kRead ||
                  event.operation == FaultOperation::kClose)
          << "touched " << event.path;
  }
}

// A run killed in the middle of a rewrite leaves NAME.$MR or NAME.$GL next
// to the good file. The next run removes them: a forum's when it starts
// that forum, whether or not it writes its files, GLEANER.$GL at start-up.
TEST_F(GleanerScenarioTest, TemporaryFilesOfAKilledRunAreRemoved) {
  params();
  s.dir().write_file("ALPHA.QSN", qsn_of({"Modem help"}));
  s.dir().write_file("BETA.QSN", "no entries\r\n");
  for (const char* leftover :
       {"ALPHA.$MR", "ALPHA.$GL", "BETA.$MR", "BETA.$GL", "GLEANER.$GL"})
    s.dir().write_file(leftover, "half written");
  // ALPHA: group "0", R, Esc; BETA has no thread: Esc at its prompt.
  s.script(keys("r", "Esc", "Esc"));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(s.dir().list(),
            (std::vector<std::string>{"ALPHA.GLN", "ALPHA.MRK", "ALPHA.QSN",
                                      "BETA.QSN", "PARAMS.CIS"}));
  EXPECT_EQ(s.dir().read_file("ALPHA.MRK"), "RT 100 ONLY\r\n");
  EXPECT_EQ(s.dir().read_file("ALPHA.GLN"), "R 1modem help\r\n");
}

}  // namespace
}  // namespace marker
