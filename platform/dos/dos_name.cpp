#include "platform/dos/dos_name.h"

#include <algorithm>
#include <string_view>

#include "platform/dos/ascii.h"

namespace dos {

namespace {

constexpr size_t kNameLength = 8;
constexpr size_t kExtensionLength = 3;

bool is_refused_char(unsigned char c) {
  static constexpr AsciiSet kRefused(" \"*+,/:;<=>?[\\]|");
  return c < 0x20 || c == 0x7F || kRefused.contains(static_cast<char>(c));
}

// One part of a name or pattern laid out as DOS keeps it in a search block,
// in out[0, width): padded with blanks, a "*" expanded to "?" up to the end
// of the part.
void lay_out_part(std::string_view part, size_t width, char* out) {
  size_t i = 0;
  for (; i < width && i < part.size(); ++i) {
    if (part[i] == '*') {
      for (; i < width; ++i) out[i] = '?';
      return;
    }
    out[i] = ascii_upper(part[i]);
  }
  for (; i < width; ++i) out[i] = ' ';
}

}  // namespace

std::string dos_search_form(const std::string& name) {
  std::string_view whole(name);
  size_t dot = whole.find('.');
  std::string_view base = whole.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view()
                                                       : whole.substr(dot + 1);
  std::string form(kNameLength + kExtensionLength, ' ');
  lay_out_part(base, kNameLength, form.data());
  lay_out_part(ext, kExtensionLength, form.data() + kNameLength);
  return form;
}

std::string name_of_search_form(const std::string& form) {
  std::string_view whole(form);
  std::string_view base = whole.substr(0, kNameLength);
  std::string_view ext = whole.substr(std::min(whole.size(), kNameLength));
  base = base.substr(0, base.find_last_not_of(' ') + 1);
  ext = ext.substr(0, ext.find_last_not_of(' ') + 1);
  std::string name(base);
  if (!ext.empty()) name.append(1, '.').append(ext);
  return name;
}

bool search_forms_match(const std::string& pattern_form,
                        const std::string& name_form) {
  for (size_t i = 0; i < pattern_form.size(); ++i) {
    if (pattern_form[i] != '?' && pattern_form[i] != name_form[i]) return false;
  }
  return true;
}

bool valid_name_search_form(std::string_view name,
                            char (&form)[kSearchFormLength]) {
  // A part ends at the end of the name or at a dot; a refused character, a
  // dot in the extension, an empty or overlong part all make it invalid.
  auto lay_out = [&](size_t* at, size_t width, char* out) {
    size_t length = 0;
    for (; *at < name.size() && name[*at] != '.'; ++*at, ++length) {
      const unsigned char c = static_cast<unsigned char>(name[*at]);
      if (length == width || is_refused_char(c)) return false;
      out[length] = ascii_upper(static_cast<char>(c));
    }
    if (length == 0) return false;
    for (size_t i = length; i < width; ++i) out[i] = ' ';
    return true;
  };
  size_t at = 0;
  if (!lay_out(&at, kNameLength, form)) return false;
  if (at == name.size()) {
    for (size_t i = kNameLength; i < kSearchFormLength; ++i) form[i] = ' ';
    return true;
  }
  ++at;  // the dot
  return lay_out(&at, kExtensionLength, form + kNameLength) &&
         at == name.size();
}

bool is_valid_dos_name(const std::string& name) {
  char form[kSearchFormLength];
  return valid_name_search_form(name, form);
}

std::string dos_upper(const std::string& text) {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = ascii_upper(text[i]);
  return out;
}

bool equal_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
  }
  return true;
}

bool dos_name_matches(const std::string& pattern, const std::string& name) {
  return search_forms_match(dos_search_form(pattern), dos_search_form(name));
}

}  // namespace dos
