// pigeon run whole on the headless terminal: usage, option errors, the
// start-up's own errors, the main screen and the farewell.
#include "merger/pigeon.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "merger/console/console.h"
#include "merger/screen/ask.h"
#include "merger/screen/banner.h"
#include "merger/screen/fatal_error.h"
#include "merger/screen/main_screen.h"
#include "merger/screen/usage.h"
#include "testing/key_script.h"
#include "testing/scenario.h"

namespace merger {
namespace {

using dos::FaultOperation;
using test_support::keys;
using test_support::Scenario;

int run_pigeon(Scenario& s, const std::vector<std::string>& args) {
  return s.run([&](platform::Host& host) { return pigeon_run(host, args); });
}

// Searches the recorded events, not the directory, so a file that was deleted again before the end
// still counts. Paths are in DOS form, such as DATA\PIGEON.TMP.
bool was_created(Scenario& s, const std::string& path) {
  for (const dos::FileEvent& e : s.files().done(FaultOperation::kCreate)) {
    if (e.path == path) return true;
  }
  return false;
}

std::vector<std::string> params_cis(const std::string& data_dir,
                                    const std::string& user) {
  // Indexes count from 0: the data directory is the 14th line of PARAMS.CIS and the user's name
  // the 82nd, which is why 82 lines are needed.
  std::vector<std::string> lines(82, "");
  lines[13] = data_dir;
  lines[81] = user;
  return lines;
}

TEST(PigeonUsage, QuestionMarkShowsBannerAndUsageAndEndsWithZero) {
  for (const char* arg : {"?", "?anything"}) {
    SCOPED_TRACE(arg);
    Scenario s;
    s.dir().write_file("EASYPLEX.MSG", "");
    // /Q alone would end the run with status 1. Getting 0 shows that the question mark takes
    // effect before the option after it is judged.
    EXPECT_EQ(run_pigeon(s, {"/A", arg, "/Q"}), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.row(i), kBannerLines[i]);
    EXPECT_EQ(s.row(3), "");
    const auto& lines = usage_lines();
    for (int i = 0; i < kUsageLineCount; ++i) {
      // Rows 0 to 2 hold the banner and row 3 is blank, so the usage begins on row 4.
      EXPECT_EQ(s.row(4 + i), lines[i]) << "usage line " << i + 1;
    }
    EXPECT_TRUE(s.files().events().empty()) << "no file is touched";
  }
}

// The option cases have a mail file present, so the option alone can cause the error. The last
// case has valid (empty) arguments and fails for want of both files.
TEST(PigeonStartUp, ErrorsBeforeTheScreenFollowTheBanner) {
  const struct {
    std::vector<std::string> args;
    bool easyplex_present;
    const char* message;
  } cases[] = {
      {{"/Q"}, true, "unrecognized option Q"},
      {{"/A/B"}, true, "error in option A"},
      {{"/C=1,2,3,4,5,6"}, true, "error in option C"},
      {{"/F", "/NL"}, true, "Please use NF to specify first name."},
      {{}, false, "EASYPLEX.MSG and EASYPLEX.SAV not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Scenario s;
    if (c.easyplex_present) s.dir().write_file("EASYPLEX.MSG", "");
    EXPECT_EQ(run_pigeon(s, c.args), 1);
    // Unlike on the usage screen, a blank row comes first, which moves the banner to rows 1 to 3
    // and the message to row 5.
    EXPECT_EQ(s.row(0), "");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.row(1 + i), kBannerLines[i]);
    EXPECT_EQ(s.row(4), "");
    EXPECT_EQ(s.row(5), c.message);
    // Arguments and mail files are checked before the reserve file is created, so a refused start
    // leaves nothing behind.
    EXPECT_TRUE(s.files().done(FaultOperation::kCreate).empty());
  }
}

TEST(PigeonStartUp, ReserveFileThatCannotBeCreatedStopsTheRun) {
  Scenario s;
  s.dir().write_file("EASYPLEX.SAV", "");
  // The host's EACCES is reported as DOS error 5.
  s.files().fail_nth(FaultOperation::kCreate, 1, EACCES, "PIGEON.TMP");
  EXPECT_EQ(run_pigeon(s, {}), 1);
  // Row 5 is the place under the plain banner: the main screen has not been drawn yet.
  EXPECT_EQ(s.row(5), "error 5 opening temp file");
}

TEST(PigeonStartUp,
     AnEasyplexFileThatCannotBeOpenedStopsTheRunTouchingNothing) {
  const std::string kMsg =
      "#: 1 S0/Mail\r\n 01-Mar-92 10:00\r\nSb: a\r\nFm: Ann 100,1\r\n";
  const std::string kSav =
      "#: 2 S0/Mail\r\n 02-Mar-92 10:00\r\nSb: b\r\nFm: Bob 200,2\r\n";
  // Each file is refused in turn while the other stays readable, so both have to be opened before
  // anything is changed.
  for (const char* unreadable : {"EASYPLEX.MSG", "EASYPLEX.SAV"}) {
    SCOPED_TRACE(unreadable);
    Scenario s;
    s.dir().write_file("EASYPLEX.MSG", kMsg);
    s.dir().write_file("EASYPLEX.SAV", kSav);
    // A remainder that a normal start would remove. Here it must stay, as the check for kRemove
    // below demands.
    s.dir().write_file("EASYMSG.$$$", "left by a stopped run");
    s.files().fail_nth(FaultOperation::kOpen, 1, EACCES, unreadable);
    // With /A and /D the run would file and delete the mail without a question, so nothing but the
    // failed open holds it back.
    EXPECT_EQ(run_pigeon(s, {"/A", "/D"}), 1);
    EXPECT_EQ(s.row(5), std::string("error 5 opening ") + unreadable);
    EXPECT_EQ(s.dir().read_file("EASYPLEX.MSG"), kMsg);
    EXPECT_EQ(s.dir().read_file("EASYPLEX.SAV"), kSav);
    for (FaultOperation op :
         {FaultOperation::kCreate, FaultOperation::kWrite,
          FaultOperation::kRemove, FaultOperation::kRename}) {
      EXPECT_TRUE(s.files().done(op).empty()) << static_cast<int>(op);
    }
  }
}

TEST(PigeonStartUp, AParamsFileThatCannotBeReadStopsTheRunTouchingNothing) {
  // Taken for absent, PARAMS.CIS would send the run to the EasyPlex files
  // of the current directory instead of those of the data directory.
  const std::string kMsg =
      "#: 1 S0/Mail\r\n 01-Mar-92 10:00\r\nSb: a\r\nFm: Ann 100,1\r\n";
  struct Case {
    const char* what;
    FaultOperation operation;
    int err;
    const char* message;
  } cases[] = {
      {"open refused", FaultOperation::kOpen, EACCES,
       "error 5 opening PARAMS.CIS"},
      {"read fails", FaultOperation::kRead, EIO, "error 31 reading PARAMS.CIS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    std::vector<std::string> params(14, "x");
    // Index 13 is the data directory line, so 14 lines are just enough. The mail is put in the
    // current directory instead, where a run that ignored the failure would find it.
    params[13] = "DATA";
    s.dir().write_params_cis(params);
    s.dir().write_file("EASYPLEX.MSG", kMsg);
    // A refused open and a failed read are told apart in the message: EACCES gives error 5 on
    // opening, EIO gives error 31 on reading.
    s.files().fail_nth(c.operation, 1, c.err, "PARAMS.CIS");
    EXPECT_EQ(run_pigeon(s, {"/A", "/D"}), 1);
    EXPECT_EQ(s.row(5), c.message);
    EXPECT_EQ(s.dir().read_file("EASYPLEX.MSG"), kMsg);
    EXPECT_TRUE(s.files().done(FaultOperation::kCreate).empty());
    EXPECT_TRUE(s.files().done(FaultOperation::kRemove).empty());
  }
}

// Only the two scratch files go, whatever they contain; the mail file itself is kept.
TEST(PigeonStartUp, ScratchRemaindersOfAStoppedRunAreRemoved) {
  Scenario s;
  s.dir().write_file("EASYPLEX.MSG", "");
  s.dir().write_file("EASYMSG.$$$", "\r\n#: 1 S0/Mail\r\n");
  s.dir().write_file("EASYSAV.$$$", "\r\n");
  EXPECT_EQ(run_pigeon(s, {}), 0);
  EXPECT_EQ(s.row(23), "  Thanks for using PIGEON!");
  EXPECT_FALSE(s.dir().exists("EASYMSG.$$$"));
  EXPECT_FALSE(s.dir().exists("EASYSAV.$$$"));
  EXPECT_TRUE(s.dir().exists("EASYPLEX.MSG"));
}

TEST(PigeonStartUp, OneEasyplexFileIsEnoughAndTheReserveFileGoes) {
  for (const char* present : {"EASYPLEX.MSG", "EASYPLEX.SAV"}) {
    SCOPED_TRACE(present);
    Scenario s;
    s.dir().write_file(present, "");
    EXPECT_EQ(run_pigeon(s, {}), 0);
    EXPECT_EQ(s.row(23), "  Thanks for using PIGEON!");
    // The file is gone by the end of the run, so its creation can be seen only in the events.
    EXPECT_TRUE(was_created(s, "PIGEON.TMP"));
    EXPECT_FALSE(s.dir().exists("PIGEON.TMP"));
    EXPECT_TRUE(s.dir().exists(present));
  }
}

// The path runs in two steps: TAPPATH leads to tap/PARAMS.CIS, and its 14th line leads on to the
// data directory, where the mail lies. No mail file exists in the current directory, so a run that
// missed either step would stop with an error.
TEST(PigeonStartUp, EasyplexDirectoryAndFirstNameComeFromParamsCis) {
  Scenario s;
  s.dir().make_dir("tap");
  s.dir().make_dir("data");
  std::string text;
  for (const std::string& line : params_cis("data", "Jane Q. Public")) {
    text += line + "\r\n";
  }
  s.dir().write_file("tap/PARAMS.CIS", text);
  s.dir().write_file("data/EASYPLEX.MSG", "");
  s.env()["TAPPATH"] = "tap";
  EXPECT_EQ(run_pigeon(s, {}), 0);
  // Only the first word of "Jane Q. Public" is used in the farewell.
  EXPECT_EQ(s.row(23), "  Thanks for using PIGEON, Jane!");
  // The event has the DOS spelling in upper case, while the host directory is named data.
  EXPECT_TRUE(was_created(s, "DATA\\PIGEON.TMP"));
  EXPECT_FALSE(s.dir().exists("data/PIGEON.TMP"));
}

// Without PARAMS.CIS the run takes the current directory; only a TAPPATH
// that names no directory at all is told of.
TEST(PigeonStartUp, ATappathThatNamesNoDirectoryIsToldOf) {
  // Both cases end up in the current directory with the same farewell; only the text on the error
  // output differs.
  const struct {
    const char* what;
    const char* tappath;
    const char* err;
  } cases[] = {
      {"no such directory", "no/such/dir",
       "TAPPATH names no/such/dir, which does not exist; used the current "
       "directory\n"},
      {"a directory without PARAMS.CIS", "tap", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    s.dir().make_dir("tap");
    s.dir().write_file("EASYPLEX.MSG", "");
    s.env()["TAPPATH"] = c.tappath;
    EXPECT_EQ(run_pigeon(s, {}), 0);
    EXPECT_EQ(s.err(), c.err);
    EXPECT_EQ(s.row(23), "  Thanks for using PIGEON!");
    EXPECT_TRUE(was_created(s, "PIGEON.TMP"));
  }
}

// An attribute byte has the background in its high half and the foreground in its low half. With
// /C=112,46,1,2,3 the title is 112, or 0x70. The second number, 46 or 0x2E, gives only its
// background to the frame, which becomes 0x20, and the prompt is the fourth number, 0x02. /C
// without numbers gives the same result on a colour adapter as a mono display does.
TEST(PigeonMainScreen, LayoutAndColoursInColourAndMono) {
  const struct {
    const char* what;
    pc::Adapter adapter;
    std::vector<std::string> args;
    uint8_t title, frame, prompt;  // frame: also the work area's blanks
    pc::CursorShape cursor;
  } cases[] = {
      {"colour", pc::Adapter::kColour, {}, 0x51, 0x10, 0x31, {6, 7}},
      {"own colours",
       pc::Adapter::kColour,
       {"/C=112,46,1,2,3"},
       0x70,
       0x20,
       0x02,
       {6, 7}},
      {"/C", pc::Adapter::kColour, {"/C"}, 7, 7, 7, {11, 12}},
      {"mono display", pc::Adapter::kMono, {}, 7, 7, 7, {11, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s(c.adapter);
    s.dir().write_file("EASYPLEX.MSG", "");
    EXPECT_EQ(run_pigeon(s, c.args), 0);
    for (int i = 0; i < 3; ++i) {
      // On the main screen the banner is indented by two columns, which it is not on the plain
      // start-up screen.
      EXPECT_EQ(s.row(i), std::string("  ") + kBannerLines[i]);
    }
    EXPECT_EQ(s.row(3), std::string(80, '\xDF'));
    EXPECT_EQ(s.row(10), "");
    EXPECT_EQ(s.row(20), "  " + std::string(76, '\xC4'));
    EXPECT_EQ(s.row(22), std::string(80, '\xDC'));
    EXPECT_EQ(s.attr(0, 0), c.title);
    EXPECT_EQ(s.attr(2, 79), c.title);
    EXPECT_EQ(s.attr(3, 0), c.frame);
    // The work area is cleared black on the files background in colour,
    // the whole rule row with it.
    EXPECT_EQ(s.attr(4, 0), c.frame);
    EXPECT_EQ(s.attr(19, 79), c.frame);
    EXPECT_EQ(s.attr(20, 0), c.frame);
    EXPECT_EQ(s.attr(20, 2), c.frame);
    EXPECT_EQ(s.attr(20, 79), c.frame);
    EXPECT_EQ(s.attr(21, 40), c.frame);
    EXPECT_EQ(s.attr(22, 79), c.frame);
    EXPECT_EQ(s.attr(23, 0), c.prompt);
    EXPECT_EQ(s.attr(23, 79), c.prompt);
    EXPECT_EQ(s.attr(24, 0), 0x07) << "the bottom line is given back";
    EXPECT_EQ(s.terminal().cursor_shape(), c.cursor);
    // The cursor is left on the prompt line, with the cleared bottom line below it.
    EXPECT_EQ(s.terminal().cursor_row(), 23);
  }
}

// A run set up by hand as far as the main screen, for the routines that
// work on it.
template <typename Body>
int on_main_screen(Scenario& s, Settings settings, Body body) {
  return s.run([&](platform::Host& host) {
    Run run(host);
    // The settings go in before the console is made and the screen is drawn. A case that needs
    // other settings passes them in and does not change them in its body.
    run.settings = settings;
    run.ensure_console();
    draw_main_screen(run);
    body(run);
    // Reached only when the body returns. A body that calls fatal_error ends the run there, and
    // s.run gives 1 instead.
    return 0;
  });
}

TEST(PigeonFatalError, OnTheScreenItTakesThePromptLine) {
  Scenario s;
  EXPECT_EQ(on_main_screen(s, Settings{},
                           [](merger::Run& run) {
                             fatal_error(run, "error %d writing to %s", 39,
                                         "SMITH.M");
                           }),
            1);
  EXPECT_EQ(s.row(0), std::string("  ") + kBannerLines[0]);
  // The message starts in column 0, unlike the prompts, which are indented by two.
  EXPECT_EQ(s.row(23), "error 39 writing to SMITH.M");
  EXPECT_EQ(s.attr(23, 79), 0x31);
  EXPECT_EQ(s.row(24), "");
  EXPECT_EQ(s.attr(24, 0), 0x07);
}

// No console or main screen is set up here, so the message follows the plain banner and starts on
// row 5.
TEST(PigeonFatalError, MessageIsCutTo99Characters) {
  Scenario s;
  // "can't create " has 13 characters and the name 150, 163 together. The first 99 remain: 13 + 67
  // = 80 fill row 5 and the other 19 go to row 6, so 64 are lost.
  const std::string name(150, 'x');
  EXPECT_EQ(s.run([&](platform::Host& host) {
    merger::Run run(host);
    fatal_error(run, "can't create %s", name.c_str());
    return 0;
  }),
            1);
  // Written after the banner, it wraps at the right edge.
  EXPECT_EQ(s.row(5), "can't create " + std::string(67, 'x'));
  EXPECT_EQ(s.row(6), std::string(19, 'x'));
}

TEST(PigeonFatalError, AnErrorOfTheRunDeletesTheReserveFile) {
  Scenario s;
  // The second line stands where the date belongs, so the run fails while reading the mail, after
  // the reserve file and the main screen have been made.
  s.dir().write_file("EASYPLEX.MSG",
                     "#: 1\r\nnot a date\r\nSubject\r\nFm: A B 1,2\r\n");
  EXPECT_EQ(run_pigeon(s, {}), 1);
  // With the main screen up, the error goes to the prompt line, not to row 5 as before it.
  EXPECT_EQ(s.row(23), "timestamp error");
  EXPECT_EQ(s.row(20), "  " + std::string(76, '\xC4')) << "the screen stays";
  EXPECT_TRUE(was_created(s, "PIGEON.TMP"));
  // An error exit has to clean up as a normal end does, or the reserve file would stay in the data
  // directory.
  EXPECT_FALSE(s.dir().exists("PIGEON.TMP"));
}

// Letters come back in upper case, so callers need to test for Y and N only. Keys without a
// character return 0x100 plus their scan code: F1 is 0x100 + 0x3B = 0x13B and Alt-K is 0x100 +
// 0x25 = 0x125. Neither can be mistaken for a character code.
TEST(PigeonAsk, OneKeyUpperCasedWithTheBell) {
  const struct {
    const char* key;
    bool beep;
    int code;
  } cases[] = {
      {"y", true, 'Y'},    {"N", true, 'N'},        {"Enter", false, 13},
      {"F1", true, 0x13B}, {"Alt-K", false, 0x125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Scenario s;
    s.script(keys(c.key));
    Settings settings;
    settings.beep = c.beep;
    int got = 0;
    std::string shown;
    EXPECT_EQ(on_main_screen(s, settings,
                             [&](merger::Run& run) {
                               got = ask(run, "  Delete %s and %s?  (Y/N)",
                                         "EASYPLEX.MSG", "EASYPLEX.SAV");
                               // Read inside the run, right after the key: the terminal still
                               // shows the prompt at that moment, while the same row is blank once
                               // the run has ended.
                               shown = s.terminal().row(23);
                             }),
              0);
    EXPECT_EQ(got, c.code);
    EXPECT_EQ(shown, "  Delete EASYPLEX.MSG and EASYPLEX.SAV?  (Y/N)");
    // The bell depends on the beep setting alone, not on the key, and rings once per question.
    EXPECT_EQ(s.terminal().beeps(), c.beep ? 1 : 0);
    EXPECT_EQ(s.row(23), "") << "the prompt window is cleared after the key";
    // Clearing blanks the text but keeps the prompt window's colour.
    EXPECT_EQ(s.attr(23, 0), 0x31);
  }
}

}  // namespace
}  // namespace merger
