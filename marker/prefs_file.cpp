#include "marker/prefs_file.h"

#include "marker/safe_write.h"
#include "marker/screen/screen_ops.h"
#include "marker/text_file.h"
#include "marker/unreadable_file.h"

namespace marker {

void READ_PREFS(Gleaner& g) {
  Preferences& prefs = g.prefs;
  prefs.YESPREFS.clear();
  prefs.NOPREFS.clear();
  prefs.PREF_UPD_FLAG = false;
  TextFileReader reader(g.host.files, g.settings.PREFFILE);
  if (!reader.ok() && !reader.unreadable()) return;
  if (reader.ok()) show_catalogue_lines(g, CAT_READING_PREFS);
  std::string line;
  bool interest = true;  // until the first empty line
  while (reader.next_line(&line)) {
    if (interest && line.empty()) {
      interest = false;
      continue;
    }
    (interest ? prefs.YESPREFS : prefs.NOPREFS).insert(to_lower(line));
  }
  // Going on with part of the words, or none, would let the end of the run
  // write that part over the whole file.
  if (reader.unreadable()) {
    reader.close();
    BADREAD(g, g.settings.PREFFILE);
    normal_end(g, 1);
  }
}

void WRITE_PREFS(Gleaner& g) {
  if (!g.prefs.PREF_UPD_FLAG) return;
  show_line(g, "");
  show_catalogue_lines(g, CAT_UPDATING_PREFS);
  SafeTextWriter writer(g.host.files, g.settings.PREFFILE);
  for (const std::string& word : g.prefs.YESPREFS) writer.line(word);
  writer.line("");
  for (const std::string& word : g.prefs.NOPREFS) writer.line(word);
  if (!writer.commit()) report_failed_write(g, g.settings.PREFFILE);
}

}  // namespace marker
