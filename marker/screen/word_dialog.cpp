/*
 * Runs a key loop over the words of the highlighted subject. The words come from the text read
 * back from the screen; left and right move an index through them, and Y or N hands the current
 * word to confirm_preference, which edits the preference sets. After a confirmed Y the whole group
 * is searched for the word, now in the full subjects.
 */
#include "marker/screen/word_dialog.h"

#include "marker/screen/marking_screen.h"
#include "marker/screen/screen_ops.h"
#include "marker/screen/update_prefs.h"
#include "marker/state/subject_words.h"

namespace marker {

namespace {

bool holds_word(const std::string& subject, const std::string& word) {
  std::optional<WordList> words = split_words(subject);
  if (!words) return false;
  for (const Word& w : *words)
    if (w.word == word) return true;
  return false;
}

// Marks "R" every thread of the group whose full subject holds word and
// draws again those on the screen.
void mark_threads_with(Gleaner& g, const std::string& word) {
  MarkScreen& m = g.mark;
  show_working(g);
  for (int k = 1; k <= m.group_size; ++k) {
    ThreadRecord& t = group_thread(g, k);
    if (!holds_word(thread_subject(g, t), word)) continue;
    t.mark = 'R';
    // Threads off the screen get their mark without being drawn. With first_shown 1, k = 3 lands
    // two rows below kFirstThreadRow.
    if (k >= m.first_shown && k <= m.last_shown)
      draw_thread_row(g, kFirstThreadRow + k - m.first_shown, k);
  }
}

void show_word_help(Gleaner& g) {
  colour_dialog_help_row(g, kHelpRow1);
  colour_dialog_help_row(g, kHelpRow2);
  put_help_rows(g, catalogue_line(g, kLineWords1),
                catalogue_line(g, kLineWords2));
  g.term.show();
}

}  // namespace

std::optional<KeyCode> word_dialog(Gleaner& g) {
  MarkScreen& m = g.mark;
  colour_word_highlight_row(g, m.current_row);
  g.term.move_to(m.current_row, kSubjectColumn);
  std::optional<WordList> words = split_words(g.term.read_text(kSubjectWidth));
  if (!words) {
    g.term.beep();
    return std::nullopt;
  }
  const int last = static_cast<int>(words->size()) - 1;
  int j = 0;
  show_word_help(g);
  for (;;) {
    const Word& word = (*words)[static_cast<size_t>(j)];
    // word.column counts from 1, so the first character of the subject falls on kSubjectColumn
    // itself.
    g.term.move_to(m.current_row, kSubjectColumn - 1 + word.column);
    g.term.show();
    KeyCode key = get_key(g);
    if (key == kBreakKey) quick_end(g);

    if (is_left_key(key) || key == kCtrlA) {
      if (j > 0) {
        --j;
        continue;
      }
    } else if (is_right_key(key) || key == kCtrlF) {
      if (j < last) {
        ++j;
        continue;
      }
    } else if (is_letter_key(key, "y")) {
      if (confirm_preference(g, "read", word.word, true, false)) {
        mark_threads_with(g, word.word);
        return std::nullopt;
      }
    } else if (is_letter_key(key, "n")) {
      if (confirm_preference(g, "bypass", word.word, false, true))
        return std::nullopt;
    } else if (key == kEnterKey || key == kEscapeKey) {
      return std::nullopt;
    } else if (is_up_key(key) || is_down_key(key)) {
      // The key goes back unhandled, so the highlight has not moved yet.
      return key;
    }
    // A refused key, a move past the end or a confirmation not given.
    g.term.beep();
    // An unconfirmed choice has left its question on the help rows, so the selection's own text
    // must be put back.
    show_word_help(g);
  }
}

}  // namespace marker
