/*
 * Splits a name in one pass from left to right. NameTokenizer cuts the tokens, and split_name
 * remembers the first name word, the latest candidate for the last name, and the candidate it had
 * before a run of initials. InitialsBuilder holds each letter back until another follows, so the
 * last name's own letter stays out. What a trailing run of initials means is settled only after
 * the loop.
 */
#include "merger/naming/name_split.h"

#include "merger/reading/text_match.h"
#include "platform/dos/ascii.h"

namespace merger {

namespace {

// Printable ASCII other than blank, letters and digits.
bool is_punct(char c) { return c > ' ' && c < 0x7F && !is_alnum(c); }

char closing_bracket(char c) {
  switch (c) {
    case '(':
      return ')';
    case '[':
      return ']';
    case '<':
      return '>';
    case '{':
      return '}';
    default:
      return 0;
  }
}

bool has_lower(std::string_view token) {
  for (char c : token) {
    if (dos::is_lower(c)) return true;
  }
  return false;
}

// A token that may be missing: none is kept apart from an empty token.
struct Token {
  // Points into the name being split, so it is valid only as long as that text is.
  std::string_view text;
  bool set = false;

  void take(std::string_view t) {
    text = t;
    set = true;
  }
  // Compares positions, not spelling: in "John John" the two words are different tokens, and the
  // first still counts as a first name.
  bool same_as(const Token& other) const {
    return set && other.set && text.data() == other.text.data();
  }
};

class InitialsBuilder {
 public:
  explicit InitialsBuilder(std::string* out) : out_(out) {
    if (out_) out_->clear();
  }
  size_t size() const { return out_ ? out_->size() : 0; }
  // Appends the pending initial, then makes c the pending one.
  void push(char c) {
    // For "John Paul Smith" J and P are written when the next word arrives, while S is left
    // pending, which gives "JP".
    flush();
    pending_ = c;
    has_pending_ = true;
  }
  void flush() {
    if (has_pending_ && out_ && out_->size() < kInitialsMax)
      out_->push_back(pending_);
  }
  bool has_pending() const { return has_pending_; }
  void cut(size_t length) {
    if (out_ && out_->size() > length) out_->resize(length);
  }

 private:
  std::string* out_;
  char pending_ = 0;
  bool has_pending_ = false;
};

}  // namespace

// Each token takes at least one character, so an empty result can only mean the end of the name,
// and loops may stop on it.
std::string_view NameTokenizer::next_name_token() {
  while (pos_ < name_.size() && name_[pos_] == ' ') ++pos_;
  size_t start = pos_;
  if (start >= name_.size()) return {};
  char c = name_[start];
  size_t end = start + 1;
  if (char close = closing_bracket(c)) {
    size_t found = name_.find(close, start + 1);
    if (found != std::string_view::npos) end = found + 1;
  } else if (c == '/') {
    end = name_.size();
  } else if (!is_punct(c)) {
    end = start;
    while (end < name_.size() && name_[end] != ' ' &&
           !(is_punct(name_[end]) && name_[end] != '.')) {
      if (name_[end++] == '.') break;
    }
  }
  pos_ = end;
  return name_.substr(start, end - start);
}

void split_name(std::string_view name, std::string_view* first,
                std::string_view* last, std::string* initials) {
  NameTokenizer tokens(name);
  InitialsBuilder letters(initials);
  bool all_capitals = true;
  Token f, l, saved_last;
  int run = 0;           // initials in a row since the last name word
  size_t run_start = 0;  // length of the initials when that run began

  for (std::string_view token = tokens.next_name_token(); !token.empty();
       token = tokens.next_name_token()) {
    // Covers the tokens seen so far, even those skipped below. In "A B C D E Fgh" the single
    // capitals still count as name words, while MD after "John Paul Smith" does not.
    if (has_lower(token)) all_capitals = false;
    if (starts_with_nocase(token, "sysop")) continue;
    if (token.back() == '.') {
      if (token.size() == 2) {
        size_t before = letters.size();
        letters.push(token[0]);
        if (run == 0) {
          // Only the first initial of a run saves the state, so it holds the last name and the
          // initials' length from before the whole run.
          saved_last = l;
          run_start = before;
        }
        l.take(token);
        ++run;
      }
      continue;
    }
    if (token[0] == '/' || token[0] == ',') break;
    if (is_punct(token[0])) continue;
    if (!f.set) f.take(token);
    if (has_lower(token) || all_capitals) {
      letters.push(token[0]);
      l.take(token);
      run = 0;
    }
  }

  if (letters.has_pending() && !l.set) letters.flush();
  // "John Smith J. R." has built "JSJ" by now; the run began at length 1, so "J" remains and the
  // last name falls back to Smith.
  if (run >= 2) letters.cut(run_start);

  *first = l.set && (run != 0 || !f.same_as(l)) ? f.text : std::string_view();
  if (!l.set) {
    *last = {};
  } else if (run == 0) {
    *last = l.text;
  } else if (saved_last.same_as(f) || (!saved_last.set && !f.set)) {
    *last = l.text;
  } else {
    *last = saved_last.text;
  }
}

}  // namespace merger
