// Splits a correspondent's name, as the mail service writes it, into the
// first name, the last name and the initials of the name words in between.
#pragma once

#include <string>
#include <string_view>

namespace merger {

// Cuts a name into tokens: a bracketed group "(...)", "[...]", "<...>" or
// "{...}" up to its first closing bracket (a bracket without one stands
// alone); "/" with the whole rest of the name; any other punctuation
// character alone; otherwise a word up to a blank or punctuation, where a
// "." ends the word and belongs to it ("J.", "Jr."). Blanks between tokens
// are skipped. Bytes above 127 belong to words.
class NameTokenizer {
 public:
  explicit NameTokenizer(std::string_view name) : name_(name) {}
  // The next token, pointing into the name; empty at the end.
  std::string_view next_name_token();

 private:
  std::string_view name_;
  size_t pos_ = 0;
};

// The most initials kept.
constexpr size_t kInitialsMax = 3;

// Finds in name the first name (*first), the last name (*last), both
// pointing into name, and, when initials is given, the initials of the
// name words before the last name (at most kInitialsMax letters).
// Tokens beginning with "sysop" are passed over, as are longer tokens
// ending in "." ("Jr.", "Dr."), bracketed groups and other punctuation; "/"
// or "," ends the name. In a name with lower-case letters an all-capitals
// word ("MD", "III") is no name word. A single name word is a last name
// (*first empty). Initials that end a name ("John Smith J. R.") count
// neither as last name nor as initials; an initial after the first name
// with nothing behind it ("John R.") is the last name.
void split_name(std::string_view name, std::string_view* first,
                std::string_view* last, std::string* initials);

}  // namespace merger
