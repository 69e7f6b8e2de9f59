/*
 * Runs a one-line input field on a text console: edit reads a key, act turns it into a text
 * change, a cursor move or the end of the edit, and the loop redraws what changed. While edit
 * runs, the text is padded with blanks to exactly the field's width, so the cursor is a valid
 * index into it; trailing blanks come off when edit returns. The state stays in the object between
 * calls, which lets a later call resume the field.
 */
#include "merger/console/field_editor.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "merger/console/file_routines.h"
#include "merger/console/key_codes.h"
#include "platform/dos/ascii.h"

namespace merger {

namespace {

// Characters besides letters and digits that a DOS file name may hold.
constexpr const char* kFileNameSigns = "$&#@!%'()-{}~`";

}  // namespace

FieldEditor::FieldEditor(TextConsole& console,
                         std::function<int(int shape)> get_key)
    : console_(console), get_key_(std::move(get_key)) {}

void FieldEditor::set_text(std::string_view text) {
  text_.assign(text);
  if (width_ > 0 && text_.size() > static_cast<size_t>(width_)) {
    text_.resize(width_);
  }
}

void FieldEditor::pad() { text_.resize(width_, ' '); }

void FieldEditor::draw_from(int index) {
  console_.move_to(col_ + index, row_);
  console_.write(std::string_view(text_).substr(index));
}

// The place just after the last non-blank, held to the last column: in a field of 4, "AB" gives 2,
// but "ABCD" gives 3 and not 4.
int FieldEditor::end_index() const {
  size_t last = text_.find_last_not_of(' ');
  if (last == std::string::npos) return 0;
  return std::min(static_cast<int>(last) + 1, width_ - 1);
}

// The blank put on the end keeps the length at width_ and wipes the old last character at the next
// redraw.
void FieldEditor::delete_at(int index) {
  text_.erase(index, 1);
  text_ += ' ';
}

bool FieldEditor::accepts(int key) const {
  if (file_name_mode_) {
    // Zero must be turned away before strchr, which would find it as the terminator of
    // kFileNameSigns.
    if (key >= kExtendedKey || key <= 0) return false;
    return dos::is_alnum(static_cast<char>(key)) ||
           std::strchr(kFileNameSigns, key) != nullptr ||
           (key == '.' && allow_dot_);
  }
  return key >= 32 && key <= 126;
}

void FieldEditor::type(char ch) {
  if (fresh_) {
    text_.assign(width_, ' ');
    cursor_ = 0;
  }
  // Makes room at the cursor and drops the last character, so the length holds: in a field of 8, x
  // typed at index 3 turns ABCDEFGH into ABCxDEFG.
  if (insert_) {
    text_.insert(text_.begin() + cursor_, ' ');
    text_.pop_back();
  }
  if (file_name_mode_) ch = dos::ascii_upper(ch);
  text_[cursor_] = ch;
  if (cursor_ < width_ - 1) ++cursor_;
}

FieldEditor::Outcome FieldEditor::act(int key) {
  const int last = width_ - 1;
  switch (key) {
    case key::kEnter:
      return Outcome::kEnd;
    case key::kEsc:
      text_ = start_text_.substr(0, width_);
      pad();
      cursor_ = 0;
      return Outcome::kChanged;
    case key::kLeft:
    case key::kCtrlS:
      if (cursor_ > 0) --cursor_;
      return Outcome::kGoOn;
    case key::kRight:
    case key::kCtrlD:
      // A file name has no blanks inside: the cursor may stand one column
      // past its text, no further.
      if (cursor_ < last && !(file_name_mode_ && text_[cursor_] == ' ')) {
        ++cursor_;
      }
      return Outcome::kGoOn;
    case key::kHome:
      cursor_ = 0;
      return Outcome::kGoOn;
    case key::kEnd:
      cursor_ = end_index();
      return Outcome::kGoOn;
    case key::kCtrlLeft:
    case key::kCtrlA:
      while (cursor_ > 0 && text_[cursor_ - 1] == ' ') --cursor_;
      while (cursor_ > 0 && text_[cursor_ - 1] != ' ') --cursor_;
      return Outcome::kGoOn;
    case key::kCtrlRight:
    case key::kCtrlF: {
      int i = cursor_;
      while (i < last && text_[i] != ' ') ++i;
      bool passed_word = i > cursor_;
      if (!file_name_mode_) {
        while (i < last && text_[i] == ' ') ++i;
      }
      // A word followed by nothing but blanks leaves i on the last column, so the cursor goes back
      // to just after that word: with "ab cd ef" in a field of 10, from 6 to 8 and not to 9.
      cursor_ = (i == last && passed_word) ? end_index() : i;
      return Outcome::kGoOn;
    }
    case key::kBackspace:
      if (cursor_ == 0) return Outcome::kGoOn;
      delete_at(--cursor_);
      return Outcome::kChanged;
    case key::kDel:
    case key::kCtrlG:
      delete_at(cursor_);
      return Outcome::kChanged;
    case key::kCtrlEnd:
      std::fill(text_.begin() + cursor_, text_.end(), ' ');
      return Outcome::kChanged;
    case key::kIns:
    case key::kCtrlV:
      insert_ = !insert_;
      return Outcome::kGoOn;
    case key::kCtrlBackspace:
      return Outcome::kGoOn;
    default:
      if (accepts(key)) {
        type(static_cast<char>(key));
        return Outcome::kChanged;
      }
      return keep_on_other_keys_ ? Outcome::kGoOn : Outcome::kEnd;
  }
}

int FieldEditor::edit(int width, std::string_view initial,
                      bool keep_on_other_keys, bool file_name_mode,
                      bool allow_dot) {
  if (width != 0) {
    width_ = std::clamp(width, 1, kMaxWidth);
    keep_on_other_keys_ = keep_on_other_keys;
    file_name_mode_ = file_name_mode;
    if (file_name_mode) allow_dot_ = allow_dot;
    fresh_ = true;
    insert_ = false;
    cursor_ = 0;
    col_ = console_.col();
    row_ = console_.row();
    start_text_ = initial.substr(0, kMaxStartText);
    text_ = initial.substr(0, width_);
  } else if (width_ == 0) {
    throw std::logic_error("edit_field resumed with no field started");
  }

  pad();
  draw_from(0);
  bool changed = false;
  int key;
  for (;;) {
    // A typed character lies one place left of the cursor, which has moved on by now, so the
    // redraw starts there; the other changes begin at the cursor or later.
    if (changed) draw_from(cursor_ > 0 ? cursor_ - 1 : 0);
    console_.move_to(col_ + cursor_, row_);
    key = get_key_(insert_ ? kInsertShape : kOverwriteShape);
    bool was_fresh = fresh_;
    Outcome outcome = act(key);
    // Cleared after act, since type still needs the flag for this key. A mere cursor move is thus
    // enough to keep the proposed text.
    fresh_ = false;
    if (outcome == Outcome::kEnd) {
      // A refused key that ends the edit leaves the fresh flag as it was, so
      // a resumed field still replaces its text at the next character.
      if (key != key::kEnter) fresh_ = was_fresh;
      break;
    }
    changed = outcome == Outcome::kChanged;
  }
  trim_right(text_);
  return key;
}

}  // namespace merger
