// pigeon's reading of PARAMS.CIS, a file of the input's bytes, and the
// first name taken from its user name line.
#include <cctype>

#include "fuzz/fuzz_support.h"
#include "merger/settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::MemoryFileSystem files;
  files.put("PARAMS.CIS", fuzz::bytes_of(data, size));
  merger::ParamsLines lines;
  fuzz::expect(merger::read_params_cis(files, "", &lines),
               "an existing PARAMS.CIS is read");
  std::string first = merger::first_name_letters(lines.user_name);
  fuzz::expect(first.size() <= 41, "a first name has at most 41 letters");
  for (char c : first)
    fuzz::expect(std::isalpha(static_cast<unsigned char>(c)),
                 "a first name is letters");
  return 0;
}
