// The forum history reader on a .GLN file of the input's bytes.
#include "fuzz/fuzz_support.h"
#include "marker/history_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::GleanerOnHost on;
  marker::Gleaner& g = on.g();
  // The file has to be in place before read_history, under the path that GleanerOnHost gave the
  // forum.
  on.memory.files().put(g.forum.history_path, fuzz::bytes_of(data, size));
  try {
    marker::read_history(g);
  } catch (const platform::ProgramExit& e) {
    // Ending on a format error is an accepted outcome, so the lists go unchecked then; another
    // status fails.
    fuzz::expect(e.status() == 1, "a format error ends with status 1");
    return 0;
  }
  const auto& f = g.forum;
  // The three lists share one limit, so their sizes are added up before comparing.
  fuzz::expect(f.premarked_sections.size() + f.read_keys.size() +
                       f.bypassed_keys.size() <=
                   static_cast<size_t>(marker::kMaxGroupThreads),
               "at most kMaxGroupThreads lines are taken");
  for (const std::string& section : f.premarked_sections)
    fuzz::expect(section.size() >= 2, "a section is two characters or more");
  return 0;
}
