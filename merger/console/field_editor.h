// The one-line field editor that pigeon uses for file names. Its state
// outlives a call, so a call with width 0 resumes the same field: text,
// cursor, insert mode and the fresh flag are kept.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "merger/console/text_console.h"

namespace merger {

class FieldEditor {
 public:
  static constexpr int kMaxWidth = 135;
  static constexpr size_t kMaxStartText = 99;
  // Cursor shapes while waiting for a key.
  static constexpr int kOverwriteShape = 1;
  static constexpr int kInsertShape = 3;

  // get_key reads one key code, showing the cursor in the shape it is given.
  FieldEditor(TextConsole& console, std::function<int(int shape)> get_key);

  // Edits a field at the cursor of console's active window, in its current
  // attribute, until a key ends the edit, and returns that key: Enter, or a
  // key the field refuses when keep_on_other_keys is off. Width 0 resumes
  // the last field (its other arguments are then not used); resuming before
  // any field was started is a programming error (std::logic_error). A new
  // field starts in overwrite mode with the fresh flag set, so the first
  // accepted character replaces the whole text. allow_dot counts only in
  // file-name mode. An initial text longer than the width is cut to it.
  int edit(int width, std::string_view initial, bool keep_on_other_keys,
           bool file_name_mode, bool allow_dot);

  // The text, without trailing blanks once an edit has ended.
  const std::string& text() const { return text_; }
  // Puts text into the field as if typed (cut to the field's width when a
  // field is open).
  void set_text(std::string_view text);

 private:
  enum class Outcome { kGoOn, kChanged, kEnd };
  Outcome act(int key);
  bool accepts(int key) const;
  void type(char ch);
  void delete_at(int index);
  int end_index() const;
  void pad();
  void draw_from(int index);

  TextConsole& console_;
  std::function<int(int)> get_key_;
  int width_ = 0;
  std::string text_;
  std::string start_text_;
  int cursor_ = 0;
  bool insert_ = false;
  bool fresh_ = false;
  int col_ = 1, row_ = 1;
  bool keep_on_other_keys_ = false;
  bool file_name_mode_ = false;
  bool allow_dot_ = false;
};

}  // namespace merger
