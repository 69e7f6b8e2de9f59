// The mark file reader: an existing .MRK of the input's bytes, taken in
// append mode with the A key, in each of the two line formats.
#include <cctype>

#include "fuzz/fuzz_support.h"
#include "marker/mark_file.h"
#include "platform/pc/key_event.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool new_format : {false, true}) {
    fuzz::GleanerOnHost on;
    marker::Gleaner& g = on.g();
    g.settings.NEWFFLAG = new_format;
    on.memory.files().put(g.forum.MARKFILE, fuzz::bytes_of(data, size));
    on.memory.terminal().script({pc::char_key('a')});
    marker::MarkFileChoice choice = marker::MARKFILE_CHECK(g);
    fuzz::expect(choice == marker::MarkFileChoice::kGoOnAppending &&
                     g.forum.APPENDMODE,
                 "A appends to the old mark file");
    for (const std::string& number : g.forum.MARKTBL) {
      fuzz::expect(!number.empty(), "a marked message has a number");
      for (char c : number)
        fuzz::expect(std::isdigit(static_cast<unsigned char>(c)),
                     "a marked message number is digits");
    }
  }
  return 0;
}
