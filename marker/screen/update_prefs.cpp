/*
 * Asks for Enter on the help rows and then brings the word's membership of both preference sets to
 * the requested state.
 */
#include "marker/screen/update_prefs.h"

#include "marker/screen/marking_screen.h"
#include "marker/screen/screen_ops.h"

namespace marker {

namespace {

// Puts word into set or takes it out.
void set_member(std::set<std::string>& set, const std::string& word,
                bool member) {
  if (member)
    set.insert(word);
  else
    set.erase(word);
}

}  // namespace

bool confirm_preference(Gleaner& g, const std::string& verb,
                        const std::string& word, bool yes, bool no) {
  put_help_rows(g,
                catalogue_line(g, kLineAutomatically) + verb +
                    catalogue_line(g, kLineThreadsContaining) + "\"" + word +
                    "\"",
                catalogue_line(g, kLineConfirm));
  g.term.show();
  KeyCode key = get_key(g);
  if (key == kBreakKey) quick_end(g);
  if (key != kEnterKey) return false;

  Preferences& p = g.prefs;
  // The comparison has to come before set_member, which would wipe out the difference. On a set
  // count is 0 or 1, so a word already wanted and not unwanted, confirmed with yes true and no
  // false, leaves the flag alone.
  if (p.wanted_words.count(word) != static_cast<size_t>(yes) ||
      p.unwanted_words.count(word) != static_cast<size_t>(no))
    p.words_changed = true;
  set_member(p.wanted_words, word, yes);
  set_member(p.unwanted_words, word, no);
  return true;
}

}  // namespace marker
