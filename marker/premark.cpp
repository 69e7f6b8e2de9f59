/*
 * Sorts threads into classes by a chain of tests in which the first match decides, so the order of
 * the tests is the order of their strength. premark_threads fetches each thread's stored entry and
 * hands it to thread_tag, which turns it into a key with thread_key. The key sets must therefore
 * hold keys of that same form, such as " 3modem help".
 */
#include "marker/premark.h"

#include <algorithm>

#include "marker/state/subject_words.h"
#include "marker/terminal/text_case.h"

namespace marker {

std::string thread_key(const std::string& entry) {
  // The cut is held to the entry's length because substr throws when its start lies past the end.
  const size_t section = std::min<size_t>(2, entry.size());
  return entry.substr(0, section) + to_lower(entry.substr(section));
}

char thread_tag(const ForumData& forum, const Preferences& prefs,
                bool suppress_single, const std::string& entry,
                const ThreadRecord& thread) {
  const std::string key = thread_key(entry);
  const std::string section = key.substr(0, std::min<size_t>(2, key.size()));
  const std::string subject = key.substr(section.size());

  auto to_you = forum.keys_to_user.find(key);
  if (to_you != forum.keys_to_user.end()) {
    // numbers ends each message number with "/", so "1301" is compared as "1301/". A reply raises
    // count to 2 and the tag stays "1".
    bool only_that_message =
        thread.count == 1 && thread.numbers == to_you->second + "/";
    return suppress_single && only_that_message ? 'x' : '1';
  }
  if (forum.read_keys.count(key)) return '2';
  if (forum.bypassed_keys.count(key)) return '3';

  const bool premarked = forum.premarked_sections.count(section) > 0;
  if (std::optional<WordList> words = split_words(subject)) {
    // All words are tried as wanted before one is tried as unwanted, so "sale modem" gives "4"
    // although "sale" comes first.
    for (const Word& w : *words)
      if (prefs.wanted_words.count(w.word)) return premarked ? '6' : '4';
    for (const Word& w : *words)
      if (prefs.unwanted_words.count(w.word)) return '5';
  }
  return premarked ? '6' : '0';
}

void premark_threads(Gleaner& g) {
  if (g.forum.append_mode) return;
  for (ThreadRecord& thread : g.forum.threads)
    thread.mark = thread_tag(g.forum, g.prefs, g.settings.suppress_single,
                             g.store.fetch(thread.subject), thread);
  g.forum.keys_to_user.clear();
}

}  // namespace marker
