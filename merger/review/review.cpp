// The review dialogue in the prompt window: the save prompt for a known
// correspondent, the edit prompt and the automatic variant for a new one.
#include <string>

#include "merger/console/console.h"
#include "merger/console/file_routines.h"
#include "merger/console/key_codes.h"
#include "merger/naming/accept_name.h"
#include "merger/naming/decide_keys.h"
#include "merger/reading/header.h"
#include "merger/review/review_call.h"
#include "merger/review/review_keys.h"
#include "merger/screen/ask.h"

namespace merger {

namespace {

constexpr char kConfirm[] = "Press <Enter> to confirm, any other key to cancel";
constexpr char kMore[] = "(SP=more)";
constexpr int kSaveHelpWidth = 67;  // puts "(SP=more)" at column 70
constexpr int kMoreColumn = 70;
constexpr int kFieldColumn = 3;
constexpr int kUndottedWidth = 8, kDottedWidth = 12;
constexpr int kRtfmMs = 500;
constexpr char kBell = 7;

// One run of the dialogue. run() gets a key from ask_save or edit_name and passes it to act, until
// act reports that decision_ is final. The fields carry what must survive a redraw: the help
// group, whether the edit field is open and the decision so far.
class Dialogue {
 public:
  Dialogue(Run& run, ReviewVariant variant, std::string* ppn,
           const std::string& name, std::string* file_name, Slot& slot,
           const MessageDirLook* look)
      : run_(run),
        console_(*run.screen.console),
        save_prompt_(variant == ReviewVariant::kSavePrompt),
        automatic_(variant == ReviewVariant::kAutomatic),
        ppn_(ppn),
        name_(name),
        file_name_(file_name),
        slot_(slot),
        dotted_((run.settings.naming & kDotted) != 0),
        column_(save_prompt_            ? kSavePromptColumn
                : run.settings.stopmode ? kStopEveryColumn
                                        : kStopOnceColumn),
        default_decision_(save_prompt_ || run.settings.stopmode ? kSaveThis
                                                                : kSaveAll),
        automatic_look_(automatic_ ? look : nullptr) {}

  int run() {
    // Noted before anything is shown, so that the end of the dialogue hides the message panel only
    // if it was down at the start.
    panel_up_at_entry_ = console_.message_up();
    if (!automatic_) console_.message_show(slot_.text);
    bool done = false;
    while (!done) {
      int key;
      if (automatic_) {
        // The proposal goes in as if typed and Enter pressed; a refused one
        // leaves the user in the edit prompt, with the message shown.
        automatic_ = false;
        // Matters only if the proposal is refused: the next pass then reaches edit_name, which
        // shows the message before it draws the prompt.
        show_panel_on_draw_ = true;
        // accept_name reads its text from the console's edit text, so the proposal has to be put
        // there first.
        console_.set_edit_text(*file_name_);
        decision_ = default_decision_;
        key = key::kEnter;
      } else {
        key = save_prompt_ ? ask_save() : edit_name();
      }
      done = act(key);
    }
    if (console_.message_up() && !panel_up_at_entry_) console_.message_hide();
    // Only edit_name opens the field, so after a save prompt, or an automatic proposal accepted at
    // once, the prompt window is not cleared here.
    if (field_open_) clear_prompt();
    return decision_;
  }

 private:
  const char* help() const {
    return help_line(run_.settings.keys, group_, column_);
  }
  std::string shown() const { return shown_key(*ppn_); }
  const char* direction_text() const { return direction(slot_); }

  void clear_prompt() {
    console_.select(Region::kPrompt);
    console_.set_attr(console_.colour(Role::kPrompt));
    console_.clear();
  }

  int ask_save() {
    decision_ = kSaveThis;
    const char* line = help();
    // Blanks that fill the help line up to 67 characters. A line of 47 gets 20; with the two
    // leading blanks that makes 69, and the "(SP=more)" text starts at column 70.
    int pad =
        kSaveHelpWidth - static_cast<int>(std::char_traits<char>::length(line));
    return ask(run_, "  Save this message %s %s [%s]?\r\n  %s%*s%s",
               direction_text(), name_.c_str(), shown().c_str(), line, pad, "",
               kMore);
  }

  int edit_name() {
    if (show_panel_on_draw_) {
      console_.message_show(slot_.text);
      show_panel_on_draw_ = false;
    }
    int width = dotted_ ? kDottedWidth : kUndottedWidth;
    clear_prompt();
    // field_open_ is still false on the first draw only, so redraws after a help or panel key do
    // not beep again.
    if (!field_open_ && run_.settings.beep) console_.put_char(kBell);
    console_.write("  Edit file name for " + name_ + " [" + shown() + "]");
    console_.move_to(1, 2);
    // The blanks hold the place of the edit field, which starts at column 3. The help text follows
    // one blank after it: at column 12 for a width of 8, at column 16 for a width of 12.
    console_.write("  " + std::string(width, ' ') + " " + help());
    console_.move_to(kMoreColumn, 2);
    console_.write(kMore);
    console_.set_attr(console_.colour(Role::kEdit));
    console_.move_to(kFieldColumn, 2);
    // The proposal is passed in only when the field is first opened. Later passes give no width
    // and no text, so a redraw does not put the proposal in again.
    int key = field_open_ ? console_.edit_field(0, "", false, true)
                          : console_.edit_field(width, *file_name_, false, true,
                                                dotted_);
    field_open_ = true;
    // Set anew on each pass, because kSave may have changed decision_ before its name was refused.
    // Without this, a later Enter would end with that earlier choice.
    decision_ = default_decision_;
    return key;
  }

  // True when the question is confirmed: at once in expert mode, else by
  // Enter alone.
  bool confirmed(const std::string& question) {
    if (run_.settings.expert) return true;
    // The question goes in as an argument, not as the format, because it can contain a
    // correspondent's name with a percent sign in it.
    return ask(run_, "%s", question.c_str()) == key::kEnter;
  }

  std::string about_message() const {
    return std::string(direction_text()) + " " + name_ + " [" + shown() + "]";
  }

  // The edited name (or the automatic proposal) through the name checks.
  bool accept_name() {
    std::string text = console_.edit_text();
    trim_right(text);
    // If only blanks were typed, find_first_not_of returns npos and the erase empties the text.
    text.erase(0, text.find_first_not_of(' '));
    *file_name_ = text;
    // Only the automatic proposal, checked with no wait for the user since
    // the look, may take its answer.
    const MessageDirLook* look = automatic_look_;
    // Cleared before the check, so that a name typed after a refusal is passed on without a look.
    automatic_look_ = nullptr;
    return accept_file_name(run_, file_name_, ppn_, name_, slot_, look);
  }

  void show_rtfm() {
    // On an even clock tick the key does nothing and the flag stays unset, so a later press can
    // still succeed; once the flag is set, further presses are ignored.
    if (run_.screen.rtfm_shown || (run_.host.clock.ticks() & 1) == 0) return;
    run_.screen.rtfm_shown = true;
    console_.rtfm_show();
    console_.screen().sleep_ms(kRtfmMs);
    console_.rtfm_hide();
  }

  // Carries out a key; true when the dialogue ends with decision_.
  bool act(int key) {
    switch (review_action(key)) {
      case ReviewAction::kEnter:
        // At the save prompt Enter ends with the kSaveThis that ask_save has set. Elsewhere a
        // refused name returns false, which brings the edit prompt back.
        return save_prompt_ || accept_name();
      case ReviewAction::kKillThis:
        if (!confirmed("  Kill this message " + about_message() + "?\r\n  " +
                       kConfirm)) {
          return false;
        }
        decision_ = kKillThis;
        return true;
      case ReviewAction::kKillAll:
        if (!confirmed("  Kill ALL messages to and from " + name_ + " [" +
                       shown() + "]?\r\n  " + kConfirm)) {
          return false;
        }
        decision_ = kKillAll;
        return true;
      case ReviewAction::kQuit:
        // While no message has been written or killed, the sum is 0 and the quit goes through
        // without a question.
        if (run_.counters.written_count + run_.counters.killed_count > 0 &&
            !confirmed("  Quit PIGEON?  Press <Enter> to confirm, any other "
                       "key to resume")) {
          return false;
        }
        decision_ = kQuit;
        // Set together with the decision, since the merge steps report a quit through this flag.
        run_.quit_requested = true;
        return true;
      case ReviewAction::kSave:
        if (save_prompt_) {
          decision_ = kSaveAll;
          return true;
        }
        // This key gives the opposite of Enter. With stopmode Enter saves this message and the key
        // saves all; without it Enter saves all and the key saves only this one, after a
        // confirmation.
        if (run_.settings.stopmode) {
          decision_ = kSaveAll;
        } else {
          if (!confirmed("  Save THIS message " + about_message() +
                         ", but\r\n  stop on next one?  " + kConfirm)) {
            return false;
          }
          decision_ = kSaveThis;
        }
        return accept_name();
      case ReviewAction::kTogglePanel:
        if (console_.message_up()) {
          console_.message_hide();
        } else {
          console_.message_show(slot_.text);
        }
        return false;
      case ReviewAction::kMiscFile:
        // Not offered at the save prompt, where the help table has no line for it either.
        if (save_prompt_) return false;
        if (!confirmed("  Put message " + about_message() + " in MISC" +
                       run_.settings.message_ext + "?\r\n  " + kConfirm)) {
          return false;
        }
        *file_name_ = "MISC" + run_.settings.message_ext;
        // The fixed name does not go through accept_name, so whatever was typed in the field is
        // dropped.
        decision_ = kSaveMisc;
        return true;
      case ReviewAction::kRtfm:
        show_rtfm();
        return false;
      case ReviewAction::kNextHelp:
        // Returning false redraws the prompt, now with the new group's line.
        group_ = next_help_group(run_.settings.keys, group_, column_);
        return false;
    }
    return false;
  }

  Run& run_;
  Console& console_;
  // Members are initialised in the order of declaration. column_ and default_decision_ are worked
  // out from this one, and automatic_look_ from automatic_, so those must stay below.
  const bool save_prompt_;
  // True only until the first pass of run() has used the proposal; from then on the dialogue
  // behaves as the edit prompt.
  bool automatic_;
  std::string* ppn_;
  const std::string& name_;
  std::string* file_name_;
  Slot& slot_;
  const bool dotted_;
  const HelpColumn column_;
  const int default_decision_;
  int group_ = 0;
  int decision_ = kSaveThis;
  bool field_open_ = false;
  bool show_panel_on_draw_ = false;
  bool panel_up_at_entry_ = false;
  const MessageDirLook* automatic_look_;
};

}  // namespace

int review(Run& run, ReviewVariant variant, std::string* ppn,
           const std::string& name, std::string* file_name, Slot& slot,
           const MessageDirLook* look) {
  // The object holds references to the caller's name and slot, so it lives for this one call only.
  return Dialogue(run, variant, ppn, name, file_name, slot, look).run();
}

}  // namespace merger
