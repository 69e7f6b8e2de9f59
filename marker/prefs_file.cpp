#include "marker/prefs_file.h"

#include "marker/safe_write.h"
#include "marker/screen/screen_ops.h"
#include "marker/text_file.h"
#include "marker/unreadable_file.h"

namespace marker {

void read_prefs(Gleaner& g) {
  Preferences& prefs = g.prefs;
  prefs.wanted_words.clear();
  prefs.unwanted_words.clear();
  prefs.words_changed = false;
  TextFileReader reader(g.host.files, g.settings.prefs_path);
  if (!reader.ok() && !reader.unreadable()) return;
  if (reader.ok()) show_catalogue_lines(g, kLineReadingPrefs);
  std::string line;
  bool interest = true;  // until the first empty line
  while (reader.next_line(&line)) {
    if (interest && line.empty()) {
      interest = false;
      continue;
    }
    (interest ? prefs.wanted_words : prefs.unwanted_words)
        .insert(to_lower(line));
  }
  // Going on with part of the words, or none, would let the end of the run
  // write that part over the whole file.
  if (reader.unreadable()) {
    reader.close();
    report_unreadable(g, g.settings.prefs_path);
    normal_end(g, 1);
  }
}

void write_prefs(Gleaner& g) {
  if (!g.prefs.words_changed) return;
  show_line(g, "");
  show_catalogue_lines(g, kLineUpdatingPrefs);
  SafeTextWriter writer(g.host.files, g.settings.prefs_path);
  for (const std::string& word : g.prefs.wanted_words) writer.line(word);
  writer.line("");
  for (const std::string& word : g.prefs.unwanted_words) writer.line(word);
  if (!writer.commit()) report_failed_write(g, g.settings.prefs_path);
}

}  // namespace marker
