/*
 * Reads the highlighted subject back from the screen, splits it into words and lets the keys move
 * an index over them. Y and N hand the current word to UPDATE_PREFS, and a confirmed Y then
 * searches the full subjects of the group. Both word lists come from MAKEWDS, so the comparison is
 * between words of the same form.
 */
#include "marker/screen/word_dialog.h"

#include "marker/makewds.h"
#include "marker/screen/marking_screen.h"
#include "marker/screen/screen_ops.h"
#include "marker/screen/update_prefs.h"

namespace marker {

namespace {

bool holds_word(const std::string& subject, const std::string& word) {
  std::optional<WordList> words = MAKEWDS(subject);
  if (!words) return false;
  // Whole words are compared, so "modem" is not found in a subject that only has "modems".
  for (const Word& w : *words)
    if (w.word == word) return true;
  return false;
}

// Marks "R" every thread of the group whose full subject holds word and
// draws again those on the screen.
void mark_threads_with(Gleaner& g, const std::string& word) {
  MarkScreen& m = g.mark;
  WORKING(g);
  for (int k = 1; k <= m.NTHREADS; ++k) {
    ThreadRecord& t = group_thread(g, k);
    if (!holds_word(thread_subject(g, t), word)) continue;
    t.mark = 'R';
    // With KFIRST at 21, thread 23 is drawn on FIRSTROW + 2; marks outside KFIRST to KLAST change
    // without drawing.
    if (k >= m.KFIRST && k <= m.KLAST) SHOWAT(g, FIRSTROW + k - m.KFIRST, k);
  }
}

void show_word_help(Gleaner& g) {
  GHELPROW(g, HELPLINE1);
  GHELPROW(g, HELPLINE2);
  PUTHELP(g, SL(g, CAT_WORDS_1), SL(g, CAT_WORDS_2));
  g.term.UPDATE();
}

}  // namespace

std::optional<KeyCode> word_dialog(Gleaner& g) {
  MarkScreen& m = g.mark;
  GREVERSEROW(g, m.CURROW);
  g.term.AT(m.CURROW, SUBJCOL);
  std::optional<WordList> words = MAKEWDS(g.term.READSTRING(kSubjectWidth));
  if (!words) {
    g.term.BEEP();
    return std::nullopt;
  }
  const int last = static_cast<int>(words->size()) - 1;
  int j = 0;
  show_word_help(g);
  for (;;) {
    const Word& word = (*words)[static_cast<size_t>(j)];
    // Word columns count from 1: column 1 is SUBJCOL itself.
    g.term.AT(m.CURROW, SUBJCOL - 1 + word.column);
    g.term.UPDATE();
    KeyCode key = GETKEY(g);
    if (key == BREAKKEY) QUICK_END(g);

    if (LEFTEQUIV(key) || key == CTRL_A) {
      if (j > 0) {
        --j;
        // Skips the beep at the foot of the loop; at the first word the move falls through to it.
        continue;
      }
    } else if (RIGHTEQUIV(key) || key == CTRL_F) {
      if (j < last) {
        ++j;
        continue;
      }
    } else if (LETEQUIV(key, "y")) {
      if (UPDATE_PREFS(g, "read", word.word, true, false)) {
        mark_threads_with(g, word.word);
        return std::nullopt;
      }
    } else if (LETEQUIV(key, "n")) {
      if (UPDATE_PREFS(g, "bypass", word.word, false, true))
        return std::nullopt;
    } else if (key == ENTERKEY || key == ESCAPE) {
      return std::nullopt;
    } else if (UPEQUIV(key) || DOWNEQUIV(key)) {
      return key;
    }
    // A refused key, a move past the end or a confirmation not given.
    g.term.BEEP();
    // An unconfirmed UPDATE_PREFS leaves its question on both help rows, so the help is written
    // again.
    show_word_help(g);
  }
}

}  // namespace marker
