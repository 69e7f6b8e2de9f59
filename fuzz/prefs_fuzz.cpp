// The global preferences reader on a GLEANER.GLN of the input's bytes.
#include "fuzz/fuzz_support.h"
#include "marker/prefs_file.h"

namespace {

// Only A to Z are refused, so digits, signs and bytes above 127 pass.
void expect_lower_case(const std::set<std::string>& words) {
  for (const std::string& word : words)
    for (char c : word)
      fuzz::expect(!(c >= 'A' && c <= 'Z'), "a preference word is lower case");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::GleanerOnHost on;
  marker::Gleaner& g = on.g();
  on.memory.files().put(g.settings.PREFFILE, fuzz::bytes_of(data, size));
  marker::READ_PREFS(g);
  expect_lower_case(g.prefs.YESPREFS);
  expect_lower_case(g.prefs.NOPREFS);
  // Loading puts words into the same sets that carry the update flag, so the flag must be clear
  // once the reader returns.
  fuzz::expect(!g.prefs.PREF_UPD_FLAG, "reading leaves nothing to update");
  return 0;
}
