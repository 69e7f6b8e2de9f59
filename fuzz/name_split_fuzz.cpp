// Name splitting on a correspondent's name of the input's bytes.
#include "fuzz/fuzz_support.h"
#include "merger/naming/name_split.h"

namespace {

// Compares addresses, not characters: a view of equal text stored elsewhere does not count. An
// empty part passes whatever its pointer, as an empty view may hold a null one.
bool inside(std::string_view part, std::string_view whole) {
  return part.empty() || (part.data() >= whole.data() &&
                          part.data() + part.size() <= whole.data() + whole.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string name = fuzz::bytes_of(data, size);

  merger::NameTokenizer tokens(name);
  size_t count = 0;
  // The condition both fetches the next token and tests it; an empty token means the end.
  for (std::string_view t; !(t = tokens.next_name_token()).empty();) {
    fuzz::expect(++count <= name.size(), "every token takes a byte");
    fuzz::expect(inside(t, name), "a token points into the name");
  }

  std::string_view first, last;
  std::string initials;
  // The views point into name, so name must stay alive and unchanged until they are checked.
  merger::split_name(name, &first, &last, &initials);
  fuzz::expect(inside(first, name) && inside(last, name),
               "first and last name point into the name");
  fuzz::expect(initials.size() <= merger::kInitialsMax,
               "at most kInitialsMax initials");
  return 0;
}
