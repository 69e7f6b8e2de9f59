// DOS 8.3 file names: validity, upper-casing and wildcard matching.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

// True for a name DOS accepts as it stands: 1 to 8 name characters, then
// optionally one "." and 1 to 3 extension characters; no blank, no control
// character and none of "*+,/:;<=>?[\]|. Letters of either case are valid;
// bytes above 127 are valid.
bool is_valid_dos_name(const std::string& name);

// ASCII upper case; other bytes unchanged.
std::string dos_upper(const std::string& text);

// True when the ASCII letters of a and b are equal ignoring case and every
// other byte is equal.
bool equal_ignoring_case(const std::string& a, const std::string& b);

// DOS wildcard match of a file name (no directory) against a pattern, case
// insensitive. Both are split at their first "." and padded with blanks to
// 8 + 3 characters; a "*" turns the rest of its part into "?" and whatever
// follows it in that part is ignored; "?" matches any character, a blank
// included. So "*" alone matches only names without an extension.
bool dos_name_matches(const std::string& pattern, const std::string& name);

// The 11-character blank-padded, upper-cased form that dos_name_matches
// compares, with each "*" already expanded to "?". Computing it once per
// name lets a caller match many names against one pattern cheaply.
std::string dos_search_form(const std::string& name);

// The length of a search form: 8 name and 3 extension characters.
constexpr size_t kSearchFormLength = 11;

// For a valid DOS name (see is_valid_dos_name), lays out its search form
// (see dos_search_form) in form and returns true; false for any other name,
// with form left in no particular state. One pass over the name, nothing
// allocated: listing a directory asks this of every entry.
bool valid_name_search_form(std::string_view name,
                            char (&form)[kSearchFormLength]);

// The upper-cased name that a search form without wildcards stands for: its
// two parts without their padding, joined by "." when the second is not
// empty. For a valid DOS name, name_of_search_form(dos_search_form(name))
// is dos_upper(name).
std::string name_of_search_form(const std::string& form);

// dos_name_matches on forms made by dos_search_form.
bool search_forms_match(const std::string& pattern_form,
                        const std::string& name_form);

}  // namespace dos
