/*
 * Builds one option text from the environment and the arguments, and turns it into settings. The
 * steps share that text and their order matters: take_colour_option must cut out "C=..." before
 * colour_wanted looks for a lone C, or the option's own C would force monochrome. set_option_flags
 * then looks for single letters anywhere in the text.
 */
#include "marker/options.h"

#include <cstdint>

#include "platform/dos/ascii.h"

namespace marker {

namespace {

using dos::is_digit;

size_t skip_blanks(const std::string& s, size_t at) {
  while (at < s.size() && s[at] == ' ') ++at;
  return at;
}

// The run of digits at at, if any; at moves past it.
std::optional<int> take_number(const std::string& s, size_t& at) {
  if (at >= s.size() || !is_digit(s[at])) return std::nullopt;
  uint32_t value = 0;
  // Masking at each digit keeps the value within 16 bits, so a digit run of any length cannot
  // overflow: "65537" gives 6553, then 65537 & 0xFFFF = 1.
  while (at < s.size() && is_digit(s[at]))
    value = (value * 10 + static_cast<uint32_t>(s[at++] - '0')) & 0xFFFF;
  return static_cast<int>(value);
}

bool has_letter(const std::string& text, char upper) {
  for (char c : text)
    if (c == upper || c == upper - 'A' + 'a') return true;
  return false;
}

}  // namespace

std::string option_text(const std::optional<std::string>& gleaner,
                        const std::optional<std::string>& gleaner_blank,
                        const std::vector<std::string>& args) {
  // A GLEANER that exists but is empty still wins over the name with the blank.
  std::string text = gleaner ? *gleaner : gleaner_blank ? *gleaner_blank : "";
  std::string tail;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) tail += ' ';
    tail += args[i];
  }
  return text + " " + tail;
}

bool take_colour_option(std::string& text, Settings& settings) {
  for (size_t start = 0; start < text.size(); ++start) {
    if (text[start] != 'C' && text[start] != 'c') continue;
    size_t at = skip_blanks(text, start + 1);
    // A C without "=" is passed over and the search goes on, so "c 7 C=5" is taken from its second
    // C.
    if (at >= text.size() || text[at] != '=') continue;
    ++at;
    std::optional<int> numbers[4];
    for (int field = 0; field < 4; ++field) {
      if (field > 0) {
        at = skip_blanks(text, at);
        // The comma may be absent, so "c=1 2" gives two numbers; in "c=,,112" the first two fields
        // stay empty and keep their settings.
        if (at < text.size() && text[at] == ',') ++at;
      }
      at = skip_blanks(text, at);
      numbers[field] = take_number(text, at);
    }
    if (numbers[0]) settings.normal_colour = *numbers[0];
    if (numbers[1]) settings.highlight_colour = *numbers[1];
    if (numbers[2]) settings.status_colour = settings.help_colour = *numbers[2];
    if (numbers[3])
      settings.word_highlight_colour = settings.dialog_help_colour =
          *numbers[3];
    text.replace(start, at - start, " ");
    return true;
  }
  return false;
}

bool colour_wanted(const std::string& display_type, const std::string& text) {
  return display_type == "C" && !has_letter(text, 'C');
}

void set_option_flags(const std::string& text, Settings& settings) {
  // Plain assignment, so a letter that is absent switches its flag off. Letters inside words
  // count: "Demo" sets both D and M.
  settings.new_format = has_letter(text, 'N');
  settings.skip_msg_file = has_letter(text, 'M');
  settings.suppress_single = has_letter(text, 'S');
  settings.page_scrolling = has_letter(text, 'T');
  settings.keep_typeahead = has_letter(text, 'K');
  settings.show_free_memory = has_letter(text, 'D');
  if (settings.page_scrolling) settings.freeze_row = -1;
  settings.msg_leader = settings.new_format ? "#: " : "## ";
}

}  // namespace marker
