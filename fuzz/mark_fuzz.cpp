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
    g.settings.new_format = new_format;
    on.memory.files().put(g.forum.mark_path, fuzz::bytes_of(data, size));
    on.memory.terminal().script({pc::char_key('a')});
    marker::MarkFileChoice choice = marker::check_mark_file(g);
    fuzz::expect(
        choice == marker::MarkFileChoice::kGoOnAppending && g.forum.append_mode,
        "A appends to the old mark file");
    for (const std::string& number : g.forum.marked_numbers) {
      fuzz::expect(!number.empty(), "a marked message has a number");
      for (char c : number)
        fuzz::expect(std::isdigit(static_cast<unsigned char>(c)),
                     "a marked message number is digits");
    }
  }
  return 0;
}
