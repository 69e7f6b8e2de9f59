/*
 * Paints the fixed layout region by region, and at the end of the run tidies the prompt region.
 * The colour set is settled before any attribute is looked up, and the whole-screen clear comes
 * first because it would erase the other regions. The functions use the pointer in run.screen
 * directly, so the console must exist before they are called.
 */
#include "merger/screen/main_screen.h"

#include <vector>

#include "merger/console/console.h"
#include "merger/screen/banner.h"

namespace merger {
namespace {

constexpr uint8_t kPlainAttr = 0x07;
// Keeps bits 4 to 6 of an attribute: 23 (0x17) becomes 0x10.
constexpr uint8_t kBackgroundBits = 0x70;
constexpr uint8_t kRuleChar = 196, kUpperHalfBlock = 223, kLowerHalfBlock = 220;
constexpr int kRuleRow = 17;  // of the work area
constexpr int kRuleColumn = 3, kRuleLength = 76;

}  // namespace

void draw_main_screen(Run& run) {
  Settings& s = run.settings;
  Console& c = *run.screen.console;
  // A monochrome display turns the setting on, but a colour display does not turn it off.
  if (!s.mono && c.is_mono()) s.mono = true;
  if (s.mono) s.colors = kMonoColours;
  c.set_mono(s.mono);
  uint8_t files = c.colour(Role::kFiles);
  // The work area's blanks, the rule and the frames: black on the file
  // list's background in colour; the file list lines bring the files
  // attribute itself when they are written.
  uint8_t frame = s.mono ? files : files & kBackgroundBits;

  c.set_cursor(0);
  c.select(Region::kScreen);
  c.set_attr(kPlainAttr);
  c.clear();

  c.select(Region::kTitle);
  c.set_attr(c.colour(Role::kTitle));
  c.clear();
  std::vector<std::string> title;
  for (const char* line : kBannerLines)
    title.push_back(std::string("  ") + line);
  c.print_lines(title);

  c.select(Region::kWork);
  c.set_attr(frame);
  c.clear();
  c.move_to(kRuleColumn, kRuleRow);
  c.repeat_char(kRuleChar, kRuleLength);

  c.select(Region::kScreen);
  c.move_to(1, rows::kTopFrame);
  c.repeat_char(kUpperHalfBlock, pc::kCols);
  c.move_to(1, rows::kBottomFrame);
  c.repeat_char(kLowerHalfBlock, pc::kCols);

  c.select(Region::kPrompt);
  c.set_attr(c.colour(Role::kPrompt));
  c.clear();
  // Set after the last paint, since report_fatal picks the prompt window by this flag.
  run.screen.main_screen_drawn = true;
}

void say_farewell(Run& run) {
  Console& c = *run.screen.console;
  const std::string& name = run.settings.user_first_name;
  c.select(Region::kPrompt);
  c.set_attr(c.colour(Role::kPrompt));
  c.write("  Thanks for using PIGEON" + (name.empty() ? "" : ", " + name) +
          "!");
  c.clear_to_eol();
}

void restore_bottom_line(Run& run) {
  Console& c = *run.screen.console;
  c.select(Region::kPrompt);
  c.move_to(1, 2);
  c.set_attr(kPlainAttr);
  c.clear_to_eol();
  c.move_to(1, 1);
  c.set_attr(c.colour(Role::kPrompt));
  c.set_cursor(1);
}

}  // namespace merger
