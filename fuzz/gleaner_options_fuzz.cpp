// gleaner's options. Input fields (cut at LF): the GLEANER variable, the
// "GLEANER " variable, then the command-line arguments; a variable is
// absent when the input has no field for it.
#include "fuzz/fuzz_support.h"
#include "marker/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields = fuzz::fields_of(data, size);
  std::vector<std::string> args;
  if (fields.size() > 2) args.assign(fields.begin() + 2, fields.end());
  std::string text = marker::option_text(fuzz::field_at(fields, 0),
                                         fuzz::field_at(fields, 1), args);

  marker::Settings settings;
  size_t before = text.size();
  if (marker::take_colour_option(text, settings))
    fuzz::expect(text.size() < before, "the colour option becomes one blank");
  else
    fuzz::expect(text.size() == before, "no colour option leaves the text");
  marker::colour_wanted("C", text);
  marker::set_option_flags(text, settings);
  fuzz::expect(settings.msg_leader == (settings.new_format ? "#: " : "## "),
               "the message leader follows N");
  fuzz::expect((settings.freeze_row == -1) == settings.page_scrolling,
               "T and only T unfreezes the row");
  return 0;
}
