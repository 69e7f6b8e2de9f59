// The global preferences reader on a GLEANER.GLN of the input's bytes.
#include "fuzz/fuzz_support.h"
#include "marker/prefs_file.h"

namespace {

// Looks for A to Z alone, so digits, punctuation and bytes above 127 pass: "modem2" holds, "Modem"
// fails at its first character.
void expect_lower_case(const std::set<std::string>& words) {
  for (const std::string& word : words)
    for (char c : word)
      fuzz::expect(!(c >= 'A' && c <= 'Z'), "a preference word is lower case");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::GleanerOnHost on;
  marker::Gleaner& g = on.g();
  on.memory.files().put(g.settings.prefs_path, fuzz::bytes_of(data, size));
  marker::read_prefs(g);
  expect_lower_case(g.prefs.wanted_words);
  expect_lower_case(g.prefs.unwanted_words);
  // Words taken from the file must not count as edits, even if reading changed their case.
  fuzz::expect(!g.prefs.words_changed, "reading leaves nothing to update");
  return 0;
}
