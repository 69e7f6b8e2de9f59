/*
 * Turns option words into changes of a Settings object. A constant table gives each option its
 * kind, its target and an optional side setting. The parser walks a word from left to right,
 * matching one entry at a time, and the entry's kind and the way it was written decide how much of
 * the word it uses up. Environment variables and arguments all pass through this parser, so a
 * later word overwrites an earlier one. An error is thrown as FatalError and leaves the changes
 * made before it in place.
 */
#include "merger/settings/options.h"

#include <cstring>

#include "merger/console/fatal_error.h"
#include "merger/reading/text_match.h"
#include "platform/dos/ascii.h"

namespace merger {
namespace {

// The kind decides what may follow: a text value takes the rest of the word, numbers a comma list,
// a choice one naming form, and a flag nothing, so the letters after it are further options.
enum class Kind { kText, kFlag, kChoice, kNumbers };

// How an option word was written: alone, followed by "-", or followed by a
// value ("=", ":" or "/" before it, or a digit right after # and C).
enum class Mode { kPlain, kReset, kValue };

using SideSetting = void (*)(Settings&, Mode);
using NumberTarget = void (*)(Settings&, int index, uint16_t value);

// One table row. The text fields matter only for kText and the number fields only for kNumbers;
// the other kinds leave both groups at their defaults.
struct OptionEntry {
  const char* word;
  Kind kind;
  SideSetting side = nullptr;
  // Text options.
  std::string Settings::*text = nullptr;
  size_t max_length = 0;
  const char* reset_text = "";
  // Number options.
  int count = 0;
  NumberTarget set_number = nullptr;
  const uint16_t* reset_numbers = nullptr;
};

constexpr OptionEntry text_option(const char* word,
                                  std::string Settings::*target,
                                  size_t max_length, const char* reset_text,
                                  SideSetting side = nullptr) {
  OptionEntry e{word, Kind::kText, side};
  e.text = target;
  e.max_length = max_length;
  e.reset_text = reset_text;
  return e;
}

constexpr OptionEntry flag_option(const char* word, SideSetting side) {
  return OptionEntry{word, Kind::kFlag, side};
}

constexpr OptionEntry number_option(const char* word, int count,
                                    NumberTarget target,
                                    const uint16_t* reset_numbers,
                                    SideSetting side = nullptr) {
  OptionEntry e{word, Kind::kNumbers, side};
  e.count = count;
  e.set_number = target;
  e.reset_numbers = reset_numbers;
  return e;
}

constexpr uint16_t kDefaultMaxFiles[] = {10};
// The reset loop reads as many elements as the entry's count, so this array and the 5 in the C
// entry must change together.
constexpr uint16_t kDefaultColors[] = {81, 23, 113, 49, 19};

// Searched in this order: the first entry that matches a word's letter wins,
// so the long words come before the one-letter M. Made at compile time: a
// table filled at start-up was once folded by an optimiser into one whose
// first entry lost its member pointer (tappath, at offset 0).
constexpr OptionEntry kOptions[] = {
    text_option("TAPPATH", &Settings::tappath, 79, ""),
    text_option("MPATH", &Settings::message_dir, 79, "",
                [](Settings& s, Mode m) {
                  // A bare /MPATH leaves the flag as it was; a value sets it and a reset clears
                  // it.
                  if (m != Mode::kPlain)
                    s.message_dir_given = m == Mode::kValue;
                }),
    text_option("MEXT", &Settings::message_ext, 4, ".M"),
    text_option("MERGE", &Settings::merge, 79, "EASYPLEX",
                [](Settings& s, Mode m) { s.merge_mode = m != Mode::kReset; }),
    flag_option("F", [](Settings& s, Mode) { s.wrong_letter = 'F'; }),
    flag_option("L", [](Settings& s, Mode) { s.wrong_letter = 'L'; }),
    OptionEntry{"N", Kind::kChoice},
    number_option(
        "#", 1,
        [](Settings& s, int, uint16_t v) {
          s.max_files = static_cast<int16_t>(v);
        },
        kDefaultMaxFiles),
    number_option(
        "C", 5,
        [](Settings& s, int i, uint16_t v) {
          // Keeps the low eight bits, so 261 is stored as 5.
          s.colors[i] = static_cast<uint8_t>(v);
        },
        kDefaultColors,
        [](Settings& s, Mode m) { s.mono = m == Mode::kPlain; }),
    flag_option("A",
                [](Settings& s, Mode m) { s.autoname = m == Mode::kPlain; }),
    flag_option("S",
                [](Settings& s, Mode m) {
                  s.easyplex = m == Mode::kPlain ? EasyplexMode::kSave
                                                 : EasyplexMode::kAsk;
                }),
    flag_option("D",
                [](Settings& s, Mode m) {
                  s.easyplex = m == Mode::kPlain ? EasyplexMode::kDelete
                                                 : EasyplexMode::kAsk;
                }),
    flag_option("B", [](Settings& s, Mode m) { s.beep = m != Mode::kPlain; }),
    flag_option("K",
                [](Settings& s, Mode m) {
                  s.keys = m == Mode::kPlain ? KeySet::kFunc : KeySet::kAlt;
                }),
    flag_option("M",
                [](Settings& s, Mode m) { s.stopmode = m == Mode::kPlain; }),
    flag_option("X", [](Settings& s, Mode m) { s.expert = m == Mode::kPlain; }),
};

struct NamingForm {
  const char* name;
  uint16_t bits;
};

// In search order: a longer form comes before the shorter one it begins with.
constexpr NamingForm kNamingForms[] = {
    {"FLI", 0x0C1},   {"FIL", 0x049},  {"FMIL", 0x04B}, {"LFI", 0x094},
    {"LFMI", 0x0B4},  {"F.LI", 0x1C1}, {"F.L", 0x141},  {"L.FI", 0x194},
    {"L.FMI", 0x1B4}, {"L.F", 0x114},  {"F", 0x001},    {"L", 0x004},
};
// The same bits as the form L, so /N- has the effect of /NL.
constexpr uint16_t kResetNaming = 0x004;

char upper(char c) { return dos::ascii_upper(c); }
using dos::is_digit;

// True when `text` holds `word` at `pos`, ignoring case.
bool holds_at(const std::string& text, size_t pos, const char* word) {
  // pos may equal the length, which gives an empty view: "/N=" then matches no form and ends as an
  // error.
  return starts_with_nocase(std::string_view(text).substr(pos), word);
}

[[noreturn]] void option_error(const OptionEntry& e) {
  throw FatalError(std::string("error in option ") + e.word);
}

// entry points into the constant table, so it stays valid after the match is returned.
struct Match {
  const OptionEntry* entry;
  Mode mode;
  size_t next;  // the first character after the word and its separator
};

// Needs pos inside the word. One-letter entries match by letter alone and longer ones by their
// full text, so "MB" passes over MPATH, MEXT and MERGE and reaches the flag M.
Match match_option(const std::string& word, size_t pos) {
  char letter = upper(word[pos]);
  for (const OptionEntry& e : kOptions) {
    size_t length = std::strlen(e.word);
    if (e.word[0] != letter) continue;
    if (length >= 2 && !holds_at(word, pos, e.word)) continue;
    size_t after = pos + length;
    if (after == word.size()) return {&e, Mode::kPlain, after};
    char c = word[after];
    if (c == '-') return {&e, Mode::kReset, after + 1};
    if (c == '=' || c == ':' || c == '/') {
      // A slash counts as a value separator here, so "/A/B" is an error in A and not two options.
      if (e.kind == Kind::kFlag) option_error(e);
      return {&e, Mode::kValue, after + 1};
    }
    if (e.kind == Kind::kFlag) return {&e, Mode::kPlain, after};
    // A long word followed by anything else is no match, and the search goes on: "MPATHX" falls
    // through to the flag M, and the next round fails at P.
    if (length >= 2) continue;
    if (e.kind == Kind::kChoice) return {&e, Mode::kValue, after};
    // The digit belongs to the value, so next stays on it: "#12" reads 12, while "CX" is a plain C
    // followed by the option X.
    return {&e, is_digit(c) ? Mode::kValue : Mode::kPlain, after};
  }
  throw FatalError(std::string("unrecognized option ") + letter);
}

// Reads the numbers of a value; returns the position after them.
size_t read_numbers(Settings& s, const OptionEntry& e, const std::string& word,
                    size_t pos) {
  // Each round takes one number and the comma after it. An empty place keeps its old value, so
  // ",,,40" changes only index 3.
  for (int index = 0; index < e.count; ++index) {
    bool any_digit = false;
    uint16_t value = 0;
    while (pos < word.size() && is_digit(word[pos])) {
      // Wraps at 16 bits: 65537 is read as 1.
      value = static_cast<uint16_t>(value * 10 + (word[pos] - '0'));
      any_digit = true;
      ++pos;
    }
    if (any_digit) e.set_number(s, index, value);
    if (pos == word.size()) return pos;
    // A comma after the last allowed number is an error, so "1,2,3,4,5," fails for C, while "1,2,"
    // is accepted.
    if (word[pos] != ',' || index == e.count - 1) option_error(e);
    ++pos;
  }
  return pos;
}

// Returns the position after the form, so more options may follow: "NLX" stores 0x004 and leaves X
// for the next round.
size_t read_naming(Settings& s, const OptionEntry& e, const std::string& word,
                   size_t pos) {
  for (const NamingForm& form : kNamingForms) {
    if (holds_at(word, pos, form.name)) {
      s.naming = form.bits;
      return pos + std::strlen(form.name);
    }
  }
  option_error(e);
}

}  // namespace

void parse_option(Settings& s, const std::string& word) {
  size_t pos = 0;
  // Only one leading sign is skipped. An empty word, or a sign alone, never enters the loop and
  // changes nothing.
  if (!word.empty() && (word[0] == '-' || word[0] == '/')) pos = 1;
  while (pos < word.size()) {
    Match m = match_option(word, pos);
    const OptionEntry& e = *m.entry;
    pos = m.next;
    switch (e.kind) {
      case Kind::kText:
        if (m.mode == Mode::kReset) {
          s.*e.text = e.reset_text;
          pos = word.size();
        } else if (m.mode == Mode::kValue) {
          // An overlong value is cut without an error: with a limit of 4, "ABCDE" is stored as
          // "ABCD".
          s.*e.text = word.substr(pos, e.max_length);
          pos = word.size();
        }
        break;
      case Kind::kChoice:
        if (m.mode == Mode::kReset) s.naming = kResetNaming;
        if (m.mode == Mode::kValue) pos = read_naming(s, e, word, pos);
        break;
      case Kind::kNumbers:
        if (m.mode == Mode::kReset) {
          for (int i = 0; i < e.count; ++i)
            e.set_number(s, i, e.reset_numbers[i]);
        }
        if (m.mode == Mode::kValue) pos = read_numbers(s, e, word, pos);
        break;
      case Kind::kFlag:
        break;
    }
    // Flags have their whole effect here. For the other kinds it follows the value, so a bad
    // number throws first; "/C=1" ends by turning mono off.
    if (e.side) e.side(s, m.mode);
  }
}

OptionsOutcome apply_option_sources(Settings& s,
                                    const platform::Environment& env,
                                    const std::vector<std::string>& args) {
  auto tappath = env.find("TAPPATH");
  if (tappath != env.end()) {
    const std::string& value = tappath->second;
    size_t start = value.find_first_not_of(' ');
    // The value is parsed as one word, so blanks inside a path survive, unlike in PIGEON. A value
    // of blanks alone leaves the bare prefix, which sets an empty path.
    std::string word = "tappath=";
    if (start != std::string::npos) word += value.substr(start);
    parse_option(s, word.substr(0, 99));
  }
  auto pigeon = env.find("PIGEON");
  if (pigeon != env.end()) {
    const std::string& value = pigeon->second;
    size_t pos = 0;
    // Runs of blanks separate words. Once pos reaches the end of the value the search finds
    // nothing and the loop stops.
    while ((pos = value.find_first_not_of(' ', pos)) != std::string::npos) {
      size_t end = value.find(' ', pos);
      if (end == std::string::npos) end = value.size();
      parse_option(s, value.substr(pos, end - pos));
      pos = end;
    }
  }
  for (const std::string& arg : args) {
    // Returns before the wrong-letter test below, so "/F" followed by "?" still gives the usage
    // screen.
    if (!arg.empty() && arg[0] == '?') return OptionsOutcome::kUsage;
    parse_option(s, arg);
  }
  // Holds the last F or L used. As it is tested after the loop, an unknown word anywhere in the
  // sources is reported first.
  if (s.wrong_letter == 'F')
    throw FatalError("Please use NF to specify first name.");
  if (s.wrong_letter == 'L')
    throw FatalError("Please use NL to specify last name.");
  return OptionsOutcome::kRun;
}

}  // namespace merger
