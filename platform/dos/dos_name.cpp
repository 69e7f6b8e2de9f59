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

bool is_valid_dos_name(const std::string& name) {
  size_t dot = name.find('.');
  size_t base_length = dot == std::string::npos ? name.size() : dot;
  if (base_length == 0 || base_length > kNameLength) return false;
  if (dot != std::string::npos) {
    size_t ext_length = name.size() - dot - 1;
    if (ext_length == 0 || ext_length > kExtensionLength) return false;
    if (name.find('.', dot + 1) != std::string::npos) return false;
  }
  for (size_t i = 0; i < name.size(); ++i) {
    if (i != dot && is_refused_char(static_cast<unsigned char>(name[i]))) {
      return false;
    }
  }
  return true;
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
