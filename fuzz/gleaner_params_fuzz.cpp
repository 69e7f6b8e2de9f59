// gleaner's reading of PARAMS.CIS, a file of the input's bytes in the
// current directory.
#include "fuzz/fuzz_support.h"
#include "marker/params.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::GleanerOnHost on;
  marker::Gleaner& g = on.g();
  on.memory.files().put("PARAMS.CIS", fuzz::bytes_of(data, size));
  try {
    marker::read_params(g);
  } catch (const platform::ProgramExit& e) {
    fuzz::expect(e.status() == 1, "a short PARAMS.CIS ends with status 1");
    return 0;
  }
  const std::string& name = g.settings.greeting_name;
  // An empty name passes on the first test; otherwise both characters of the separator must be
  // there.
  fuzz::expect(name.empty() || name.compare(0, 2, ", ") == 0,
               "greeting_name is empty or starts with \", \"");
  // The search starts at 2 to step over the blank of the separator: ", ANN" passes, ", ANN LEE"
  // fails at 5. On an empty name, find from 2 gives npos.
  fuzz::expect(name.find(' ', 2) == std::string::npos,
               "greeting_name holds one word of the name");
  return 0;
}
