/*
 * Turns a correspondent's name into a proposed DOS file name and gets it settled. make_file_name
 * splits the name, rearranges the parts to suit the naming bits, then joins a first and a second
 * piece, each cut by copy_alnum to the space it has; a name without usable parts falls back on the
 * PPN. propose_file_name tries the result against existing files first and opens the review
 * dialogue only when none of them is taken.
 */
#include "merger/review/file_naming.h"

#include "merger/naming/existing_file.h"
#include "merger/naming/name_split.h"
#include "merger/reading/text_match.h"
#include "merger/review/review_call.h"
#include "platform/dos/dos_name.h"

namespace merger {

namespace {

constexpr size_t kBaseMax = 8;
constexpr size_t kExtensionMax = 3;

bool has(uint16_t naming, uint16_t bits) { return (naming & bits) != 0; }

std::string_view first_letter(std::string_view s) { return s.substr(0, 1); }

std::string ppn_name(std::string_view ppn) {
  std::string out;
  // Commas are skipped before the length is counted, so "70000,1234" gives "70000123".
  for (char c : ppn) {
    if (c != ',' && out.size() < kBaseMax) out.push_back(c);
  }
  return out;
}

}  // namespace

std::string copy_alnum(std::string_view src, size_t n) {
  size_t len = 0;
  while (len < src.size() && len < n && is_alnum(src[len])) ++len;
  return std::string(src.substr(0, len));
}

std::string make_file_name(uint16_t naming, std::string_view ppn,
                           std::string_view name, bool* ppn_based) {
  std::string_view f, l;
  std::string initials;
  split_name(name, &f, &l, &initials);
  *ppn_based = f.empty() && l.empty();
  if (*ppn_based) return ppn_name(ppn);

  // Forms that take a whole last name do not take a lone initial for it.
  bool whole_last =
      has(naming, kLastName) ||
      (has(naming, kSecondLastName) && !has(naming, kDotted | kSecondCut));
  if (whole_last && l.size() >= 2 && l[1] == '.') l = {};

  if (f.empty()) {
    if (has(naming, kFirstName) && !has(naming, kFirstLetter)) {
      f = l;  // a single word serves as the first name
      l = {};
    } else {
      f = initials;
    }
  } else if (l.empty() && whole_last) {
    // A lone word moves to the last-name slot, and the initials are emptied so that a form using
    // them adds nothing from the same word.
    l = f;
    f = {};
    initials.clear();
  }

  size_t room = kBaseMax;
  // The space for a cut second piece is set aside before the first is copied: initials "JS" leave
  // 6 characters for the first piece, a single letter leaves 7.
  if (!has(naming, kDotted) && has(naming, kSecondCut)) {
    if (has(naming, kSecondInitials)) {
      room -= initials.size();
    } else if ((has(naming, kSecondFirstName) && !f.empty()) ||
               (has(naming, kSecondLastName) && !l.empty())) {
      room -= 1;
    }
  }

  std::string_view first_source = has(naming, kInitials)      ? initials
                                  : has(naming, kFirstLetter) ? first_letter(f)
                                  : has(naming, kFirstName)   ? f
                                                              : l;
  std::string out = copy_alnum(first_source, room);

  if (has(naming, kDotted)) {
    out += '.';
    room = kExtensionMax;
  } else {
    // The second piece gets what the first left over: after 5 characters it has 3, after 8 it has
    // none.
    room = kBaseMax - out.size();
  }
  bool cut = has(naming, kSecondCut);
  std::string_view second_source;
  if (has(naming, kSecondInitials)) {
    second_source = initials;
  } else if (has(naming, kSecondFirstName)) {
    second_source = cut ? first_letter(f) : f;
  } else if (has(naming, kSecondLastName)) {
    second_source = cut ? first_letter(l) : l;
  }
  out += copy_alnum(second_source, room);
  if (!out.empty() && out.back() == '.') out.pop_back();
  return dos::dos_upper(out);
}

int propose_file_name(Run& run, std::string* ppn, const std::string& name,
                      std::string* file_name, Slot& slot) {
  bool ppn_based = false;
  *file_name = make_file_name(run.settings.naming, *ppn, name, &ppn_based);
  MessageDirLook look;
  // Has to come before the review, which is handed the look filled here.
  if (find_existing_file(run, ppn, name, file_name, slot, &look)) {
    return kSaveAll;
  }
  ReviewVariant variant = run.settings.autoname && !ppn_based
                              ? ReviewVariant::kAutomatic
                              : ReviewVariant::kEditPrompt;
  return review(run, variant, ppn, name, file_name, slot, &look);
}

}  // namespace merger
