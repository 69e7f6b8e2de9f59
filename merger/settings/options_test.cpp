/*
 * Tests the option parser and the reading of its sources through their public functions. The
 * parser tests are tables: each row starts from default settings and is compared either with the
 * expected settings or with the exact error text. A sweep over byte values checks that odd input
 * ends in a setting or a known error. The source tests pass in their own environment and
 * arguments, so they do not depend on the real ones.
 */
#include "merger/settings/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "merger/console/fatal_error.h"

namespace merger {
namespace {

// Every setting an option can touch, as one readable line, so a failing
// case shows the whole difference.
std::string describe(const Settings& s) {
  std::ostringstream out;
  // The switch back to decimal after naming matters, because the stream keeps its base and the
  // later numbers would otherwise print in hexadecimal.
  out << "tappath=" << s.tappath << " mpath=" << s.message_dir
      << " gotmpath=" << s.message_dir_given << " mext=" << s.message_ext
      << " merge=" << s.merge << " mrgflag=" << s.merge_mode << " naming=0x"
      << std::hex << s.naming << std::dec << " autoname=" << s.autoname
      << " easyplex=" << static_cast<int>(s.easyplex) << " beep=" << s.beep
      << " keys=" << static_cast<int>(s.keys) << " stopmode=" << s.stopmode
      << " expert=" << s.expert << " max_files=" << s.max_files
      << " mono=" << s.mono << " colors=";
  // The int loop variable makes byte-sized colours print as numbers and not as characters.
  for (int c : s.colors) out << c << ",";
  out << " wrong_letter=" << static_cast<int>(s.wrong_letter);
  return out.str();
}

struct OptionCase {
  std::vector<std::string> words;
  std::function<void(Settings&)> expect;  // applied to the defaults
};

// Each row parses its words in turn into one Settings and applies expect to another. A row with an
// empty expect therefore proves that its words change nothing or bring the defaults back.
TEST(ParseOption, WordsGiveTheirSettings) {
  // Longer than the 79 characters a path option keeps. One row's function refers to it, so it must
  // outlive the table.
  const std::string long_path(100, 'p');
  const OptionCase cases[] = {
      {{"/abx"},
       [](Settings& s) { s.autoname = true, s.beep = false, s.expert = true; }},
      {{"-ABX"},
       [](Settings& s) { s.autoname = true, s.beep = false, s.expert = true; }},
      {{"ABX"},
       [](Settings& s) { s.autoname = true, s.beep = false, s.expert = true; }},
      {{"/MPATH=C:\\MAIL"},
       [](Settings& s) {
         s.message_dir = "C:\\MAIL", s.message_dir_given = true;
       }},
      {{"/mpath:c:/x/y"},
       [](Settings& s) {
         // Only the first colon is the separator; the later colon and slashes belong to the value,
         // whose case is kept.
         s.message_dir = "c:/x/y", s.message_dir_given = true;
       }},
      {{"/MPATH"}, [](Settings&) {}},
      {{"/MPATH=X", "/MPATH-"},
       [](Settings& s) { s.message_dir_given = false; }},
      {{"/MPATH-AB"}, [](Settings&) {}},  // the rest after "-" is dropped
      {{"/TAPPATH=" + long_path},
       [&](Settings& s) { s.tappath = std::string(79, 'p'); }},
      {{"/TAPPATH=X/A"}, [](Settings& s) { s.tappath = "X/A"; }},
      {{"/MEXT=TXT"}, [](Settings& s) { s.message_ext = "TXT"; }},
      {{"/MEXT=ABCDE"}, [](Settings& s) { s.message_ext = "ABCD"; }},
      {{"/MEXT=X", "/MEXT-"}, [](Settings&) {}},
      {{"/MERGE"}, [](Settings& s) { s.merge_mode = true; }},
      {{"/MERGE=D:\\X\\ALL"},
       [](Settings& s) { s.merge = "D:\\X\\ALL", s.merge_mode = true; }},
      {{"/MERGE=A", "/MERGE-"}, [](Settings&) {}},
      {{"/NFLI"}, [](Settings& s) { s.naming = 0x0C1; }},
      {{"/NF.LI"}, [](Settings& s) { s.naming = 0x1C1; }},
      {{"/NF.L"}, [](Settings& s) { s.naming = 0x141; }},
      {{"/N=l.fmi"}, [](Settings& s) { s.naming = 0x1B4; }},
      {{"/NLX"}, [](Settings& s) { s.naming = 0x004, s.expert = true; }},
      {{"/NF", "/N-"}, [](Settings& s) { s.naming = 0x004; }},
      {{"/NF", "/N"}, [](Settings& s) { s.naming = 0x001; }},
      {{"/C"}, [](Settings& s) { s.mono = true; }},
      {{"/C=,,,40"}, [](Settings& s) { s.colors[3] = 40; }},
      {{"/C5"}, [](Settings& s) { s.colors[0] = 5; }},
      {{"/CX"}, [](Settings& s) { s.mono = true, s.expert = true; }},
      {{"/C", "/C=1,2,3,4,5", "/C-"}, [](Settings&) {}},
      {{"/C=1,2,3,4,261"},
       [](Settings& s) {
         s.colors = {1, 2, 3, 4, 5};
       }},
      {{"/#12"}, [](Settings& s) { s.max_files = 12; }},
      {{"/#=12"}, [](Settings& s) { s.max_files = 12; }},
      {{"/#3", "/#-"}, [](Settings&) {}},
      {{"/#", "/#="}, [](Settings&) {}},
      {{"/S", "/D"}, [](Settings& s) { s.easyplex = EasyplexMode::kDelete; }},
      {{"/D", "/S"}, [](Settings& s) { s.easyplex = EasyplexMode::kSave; }},
      {{"/S", "/S-"}, [](Settings&) {}},
      {{"/K", "/M"},
       [](Settings& s) { s.keys = KeySet::kFunc, s.stopmode = true; }},
      {{"/KMB", "/K-M-B-"}, [](Settings&) {}},
      {{"/A-X-"}, [](Settings&) {}},
      {{"/F"}, [](Settings& s) { s.wrong_letter = 'F'; }},
      {{"/L-"}, [](Settings& s) { s.wrong_letter = 'L'; }},
      {{"", "/", "-"}, [](Settings&) {}},
  };
  for (const OptionCase& c : cases) {
    std::string name;
    // The joined words name the failing row in the test output.
    for (const std::string& w : c.words) name += w + " ";
    SCOPED_TRACE(name);
    Settings actual, expected;
    for (const std::string& w : c.words) parse_option(actual, w);
    c.expect(expected);
    EXPECT_EQ(describe(actual), describe(expected));
  }
}

// The message names the entry or letter where reading stopped, not the whole word: "/ab/" applies
// A, then takes the last slash as a separator after B and fails there. Letters are reported in
// upper case, as "z" shows.
TEST(ParseOption, BadWordsStopWithTheirMessage) {
  const struct {
    const char* word;
    const char* message;
  } cases[] = {
      {"/A/B", "error in option A"},
      {"/X=1", "error in option X"},
      {"/F:", "error in option F"},
      {"/NX", "error in option N"},
      {"/N=", "error in option N"},
      {"/C=1,2,3,4,5,6", "error in option C"},
      {"/C=1,2,3,4,5,", "error in option C"},
      {"/C=1;2", "error in option C"},
      {"/#1x", "error in option #"},
      {"/#=1,2", "error in option #"},
      {"/Q", "unrecognized option Q"},
      {"/?", "unrecognized option ?"},
      {"/MPATHX", "unrecognized option P"},
      {"/ab/", "error in option B"},
      {"z", "unrecognized option Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Settings s;
    try {
      parse_option(s, c.word);
      // Reached only when nothing was thrown; it records the failure and lets the remaining rows
      // run.
      ADD_FAILURE() << "no error";
    } catch (const FatalError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Seven openings with 255 byte values each make 1785 words. An exception of another type would
// pass the handler and fail the test.
TEST(ParseOption, AnyByteAfterAnyOptionEndsInASettingOrAnError) {
  for (const char* start : {"/", "/N", "/C=", "/#", "/MEXT", "-A", "/C=1,"}) {
    for (int byte = 1; byte < 256; ++byte) {
      // Where char is signed, bytes from 128 up become negative here, so the parser's character
      // tests meet those as well. The "9," behind the byte gives number options something to read
      // on.
      std::string word = start + std::string(1, static_cast<char>(byte)) + "9,";
      Settings s;
      try {
        parse_option(s, word);
      } catch (const FatalError& e) {
        std::string message = e.what();
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        EXPECT_TRUE(message.rfind("error in option ", 0) == 0 ||
                    message.rfind("unrecognized option ", 0) == 0)
            << word << ": " << message;
      }
    }
  }
}

TEST(OptionSources, LaterSourcesOverrideEarlierOnes) {
  Settings s;
  platform::Environment env = {{"TAPPATH", "   C:\\TAP"},
                               {"PIGEON", "  /A   /NF /X /TAPPATH=D:\\ "}};
  EXPECT_EQ(apply_option_sources(s, env, {"/A-", "/TAPPATH=E:\\"}),
            OptionsOutcome::kRun);
  EXPECT_EQ(s.tappath, "E:\\");
  EXPECT_FALSE(s.autoname);
  EXPECT_TRUE(s.expert);
  EXPECT_EQ(s.naming, 0x001);

  // With TAPPATH as the only source its own value can be seen, with the leading blanks gone;
  // above, it was overwritten twice.
  Settings from_env;
  EXPECT_EQ(apply_option_sources(from_env, {{"TAPPATH", "  C:\\TAP"}}, {}),
            OptionsOutcome::kRun);
  EXPECT_EQ(from_env.tappath, "C:\\TAP");
}

// Two cuts apply in turn, 99 characters for the word and then 79 for the path, so the second
// decides the final length.
TEST(OptionSources, TappathVariableIsCutWithItsPrefix) {
  Settings s;
  apply_option_sources(s, {{"TAPPATH", std::string(120, 'x')}}, {});
  // "tappath=" and 91 characters make the 99 that are parsed.
  EXPECT_EQ(s.tappath, std::string(79, 'x'));
  // Variables of blanks alone are no error: one gives an empty path, the other yields no words.
  Settings empty;
  apply_option_sources(empty, {{"TAPPATH", "   "}, {"PIGEON", "   "}}, {});
  EXPECT_EQ(empty.tappath, "");
}

// The argument before the question mark has already been applied, while the unknown "/Q" after it
// would throw if it were read.
TEST(OptionSources, QuestionMarkAsksForUsageBeforeLaterArguments) {
  Settings s;
  EXPECT_EQ(apply_option_sources(s, {}, {"/A", "?anything", "/Q"}),
            OptionsOutcome::kUsage);
  EXPECT_TRUE(s.autoname);
  // F only leaves a mark while the arguments are read, so the question mark is reached first.
  Settings marked;
  EXPECT_EQ(apply_option_sources(marked, {}, {"/F", "?"}),
            OptionsOutcome::kUsage);
  // An unknown option throws at once, before the question mark is seen.
  Settings bad;
  EXPECT_THROW(apply_option_sources(bad, {}, {"/Q", "?"}), FatalError);
}

// A later correct option does not clear the mark, so "/F" with "/NFLI" still fails. With both
// letters used, the last one picks the message.
TEST(OptionSources, WrongLetterStopsAfterAllSources) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"/F", "/NFLI"}, "Please use NF to specify first name."},
      {{"/L", "/A"}, "Please use NL to specify last name."},
      {{"/F", "/L"}, "Please use NL to specify last name."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Settings s;
    try {
      apply_option_sources(s, {}, c.args);
      ADD_FAILURE() << "no error";
    } catch (const FatalError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The flag comes from PIGEON here, yet the argument after it is still applied before the
  // exception leaves the call.
  Settings s;
  EXPECT_THROW(apply_option_sources(s, {{"PIGEON", "/F"}}, {"/NFLI"}),
               FatalError);
  EXPECT_EQ(s.naming, 0x0C1) << "the options after the flag are still read";
}

}  // namespace
}  // namespace merger
