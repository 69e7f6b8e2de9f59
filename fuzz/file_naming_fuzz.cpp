// The naming of a new correspondent's file. Input: two bytes of naming bits
// (low byte first), then the fields (cut at LF) PPN and name; the PPN keeps
// only its digits and commas, as the header gives it.
#include <cctype>

#include "fuzz/fuzz_support.h"
#include "merger/review/file_naming.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  uint16_t naming = static_cast<uint16_t>(data[0] | data[1] << 8);
  std::vector<std::string> fields = fuzz::fields_of(data + 2, size - 2);
  std::string ppn;
  for (char c : fuzz::field_at(fields, 0).value_or(""))
    if ((c >= '0' && c <= '9') || c == ',') ppn += c;
  std::string name = fuzz::field_at(fields, 1).value_or("");

  bool ppn_based = false;
  std::string file = merger::make_file_name(naming, ppn, name, &ppn_based);
  size_t dot = file.find('.');
  for (char c : file)
    fuzz::expect((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.',
                 "a file name is capitals, digits and a dot");
  fuzz::expect(dot == std::string::npos || file.find('.', dot + 1) == std::string::npos,
               "a file name has one dot at most");
  if (dot == std::string::npos) {
    fuzz::expect(file.size() <= 8, "an undotted name is 8 characters at most");
  } else {
    fuzz::expect((naming & merger::kDotted) != 0, "only dotted forms have a dot");
    // The first part may be empty (a name whose words begin with a byte
    // above 127 has no leading letters); the review refuses such a name.
    fuzz::expect(dot <= 8 && file.size() - dot - 1 <= 3 &&
                     file.size() - dot - 1 >= 1,
                 "a dotted name is 8.3 with an extension");
  }

  std::string alnum = merger::copy_alnum(name, naming & 0xF);
  fuzz::expect(alnum.size() <= (naming & 0xFu), "copy_alnum keeps n at most");
  for (char c : alnum)
    fuzz::expect(std::isalnum(static_cast<unsigned char>(c)),
                 "copy_alnum keeps letters and digits");
  return 0;
}
