// The message header parser on a message text of the input's bytes.
#include "fuzz/fuzz_support.h"
#include "merger/reading/header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::bytes_of(data, size);
  for (int n = 1; n <= 6; ++n) {
    size_t at = merger::line_at(text, n);
    // An offset equal to text.size() is accepted, so a line may start right at the end of the
    // text; one past that fails.
    fuzz::expect(at == merger::kNoLine || at <= text.size(),
                 "a line starts inside the text");
  }
  std::string ppn, name;
  std::string error = merger::read_header(text, &ppn, &name);
  fuzz::expect(error.empty() || error == "error in message header" ||
                   error == "Fm: expected" || error == "To: expected",
               "a malformed header gives one of its three errors");
  // The limits below are promised only for a header that was read without error.
  if (!error.empty()) return 0;
  fuzz::expect(name.size() <= merger::kNameMax, "a name is cut to kNameMax");
  fuzz::expect(ppn.size() <= merger::kPpnMax, "a PPN is cut to kPpnMax");
  for (char c : ppn)
    fuzz::expect((c >= '0' && c <= '9') || c == ',',
                 "a PPN is digits and commas");
  // The result is dropped: the call is made so that a crash on a PPN that passed the checks shows
  // up.
  merger::shown_ppn(ppn);
  return 0;
}
