// pigeon's screen layer for one run: the text console with the palette of
// five roles, the screen regions, the saved-screen stack, the message and
// RTFM panels over the work area, the file-name field editor, key reading
// with a chosen cursor shape, and a few output routines.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "merger/console/field_editor.h"
#include "merger/console/palette.h"
#include "merger/console/text_console.h"
#include "platform/pc/display.h"
#include "platform/pc/screen.h"

namespace merger {

// Screen rows of the regions; every region spans columns 1-80.
namespace rows {
constexpr int kTitleTop = 1, kTitleBottom = 3;
constexpr int kTopFrame = 4;
constexpr int kWorkTop = 5, kWorkBottom = 22;
constexpr int kBottomFrame = 23;
constexpr int kPromptTop = 24, kPromptBottom = 25;
}  // namespace rows

enum class Region { kScreen, kTitle, kWork, kPrompt };

class Console : public TextConsole {
 public:
  static constexpr size_t kSavedScreens = 2;
  static constexpr size_t kPanelLines = 16;

  // colours are the five roles' attributes; mono on replaces them with the
  // monochrome set and chooses the monochrome cursor heights.
  Console(pc::Screen& screen, const Colours& colours, bool mono);

  bool mono() const { return mono_; }
  void set_mono(bool mono) { mono_ = mono; }
  // The attribute of a role in the set in use.
  uint8_t colour(Role role) const {
    return (mono_ ? kMonoColours : colours_)[static_cast<size_t>(role)];
  }

  // Makes a region the active window (cursor at its top left).
  void select(Region region) {
    switch (region) {
      case Region::kScreen:
        window(1, 1, pc::kCols, pc::kRows);
        break;
      case Region::kTitle:
        window(1, rows::kTitleTop, pc::kCols, rows::kTitleBottom);
        break;
      case Region::kWork:
        window(1, rows::kWorkTop, pc::kCols, rows::kWorkBottom);
        break;
      case Region::kPrompt:
        window(1, rows::kPromptTop, pc::kCols, rows::kPromptBottom);
        break;
    }
  }

  // Saves the work area (rows 5-22): true saved, false out of memory.
  // Throws FatalError "screen save overflow" with two copies already saved.
  bool screen_save();
  // Puts back and frees the most recent copy. Throws FatalError "screen
  // restore underflow" when none is saved.
  void screen_restore();
  size_t saved_screens() const { return saved_.size(); }

  // Shows text (lines ended by CR LF) over the work area in the msgs
  // colour: its first 16 lines, each from column 3. False, drawing nothing,
  // when the panel is already up. The work area stays the active window.
  bool message_show(std::string_view text);
  // Puts the work area back when the panel is up.
  void message_hide();
  bool message_up() const { return message_up_; }

  // Saves the work area and, only when that worked, shows "RTFM" on it.
  void rtfm_show();
  void rtfm_hide() { screen_restore(); }

  // See FieldEditor::edit; the edited text is then in edit_text().
  int edit_field(int width, std::string_view initial, bool keep_on_other_keys,
                 bool file_name_mode, bool allow_dot = false);
  const std::string& edit_text() const { return editor_.text(); }
  void set_edit_text(std::string_view text) { editor_.set_text(text); }

  // Shows the cursor in shape (0 hidden, 1 thin ... 6 tall), reads one key
  // and hides the cursor again. Returns the key's code (key_codes.h).
  int get_key(int shape);
  // Shape 0 hides the cursor; shape n from 1 to 6 covers scan lines 7 - n
  // to 7 in colour and s to 12 in monochrome (s = 11, 10, 8, 6, 4, 2).
  // Other shapes are ignored.
  void set_cursor(int shape);
  // True when the display is in the monochrome text mode (mode 7).
  bool is_mono() const { return text_mode() == 7; }

  // Writes the first n texts (all when n is larger) with CR LF between
  // them and none after the last.
  void print_lines(const std::vector<std::string>& texts, size_t n);
  void print_lines(const std::vector<std::string>& texts) {
    print_lines(texts, texts.size());
  }
  void repeat_char(uint8_t ch, int n);

 private:
  Colours colours_;
  bool mono_;
  std::vector<std::unique_ptr<std::vector<pc::Cell>>> saved_;
  bool message_up_ = false;
  FieldEditor editor_;
};

}  // namespace merger
