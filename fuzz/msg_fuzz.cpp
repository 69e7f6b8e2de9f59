// The forum messages reader on a .MSG file of the input's bytes, once with
// each message leader.
#include <cctype>

#include "fuzz/fuzz_support.h"
#include "marker/msg_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* leader : {"## ", "#: "}) {
    fuzz::GleanerOnHost on;
    marker::Gleaner& g = on.g();
    g.settings.msg_leader = leader;
    on.memory.files().put(g.forum.msg_path, fuzz::bytes_of(data, size));
    marker::read_msg_file(g);
    for (const auto& [key, number] : g.forum.keys_to_user) {
      fuzz::expect(key.size() >= 2, "a thread key starts with its section");
      fuzz::expect(!number.empty(), "a message to the user has a number");
      for (char c : number)
        fuzz::expect(std::isdigit(static_cast<unsigned char>(c)),
                     "a message number is digits");
    }
  }
  return 0;
}
