#include "merger/naming/accept_name.h"

#include "merger/console/console.h"
#include "merger/console/file_routines.h"
#include "merger/naming/existing_file.h"
#include "merger/reading/text_match.h"
#include "merger/screen/ask.h"
#include "platform/dos/ascii.h"
#include "platform/dos/dos_name.h"
#include "table/table.h"

namespace merger {

namespace {

constexpr size_t kBaseMax = 8;
constexpr size_t kExtensionMax = 3;
constexpr char kBell = 7;
constexpr char kMiscBase[] = "MISC";

bool is_file_name_char(char c) {
  static constexpr dos::AsciiSet kMarks("$&#@!%'()-{}~`");
  return is_alnum(c) || kMarks.contains(c);
}

// The misc file, and the merge file of a merge run, take any number of
// PPNs without a question.
bool is_shared_freely(const Run& run, const std::string& candidate) {
  const Settings& s = run.settings;
  // The candidate is upper case already, so comparing its extension with
  // message_ext ignoring case is comparing it with message_ext upper-cased.
  constexpr size_t kBase = sizeof kMiscBase - 1;
  const bool misc =
      candidate.size() == kBase + s.message_ext.size() &&
      candidate.compare(0, kBase, kMiscBase) == 0 &&
      dos::equal_ignoring_case(candidate.substr(kBase), s.message_ext);
  return misc || (s.merge_mode && candidate == dos::dos_upper(s.merge));
}

bool share_name(Run& run, const std::string& name, const Slot& slot) {
  run.screen.console->message_show(slot.text);
  int key = ask(run,
                "  %s is currently being used by another PPN.\r\n"
                "  Press S to SHARE it, any other key to edit name",
                name.c_str());
  return key == 'S';
}

}  // namespace

std::string well_formed_file_name(std::string_view name, bool dotted,
                                  std::string_view message_ext) {
  // Only the characters the edit field lets a user type, so a name made
  // from a correspondent's name can never lead out of message_dir.
  size_t dot = name.find('.');
  for (size_t i = 0; i < name.size(); ++i) {
    if (!is_file_name_char(name[i]) && !(dotted && i == dot)) return "";
  }
  std::string out(name);
  if (!dotted) {
    if (out.empty() || out.size() > kBaseMax) return "";
    return dos::dos_upper(out.append(message_ext));
  }
  size_t base = dot == std::string::npos ? out.size() : dot;
  if (base == 0 || base > kBaseMax) return "";
  if (dot != std::string::npos && out.size() - dot - 1 > kExtensionMax)
    return "";
  if (dot == out.size() - 1) out.pop_back();  // "AB." is the file AB
  return dos::dos_upper(out);
}

bool accept_file_name(Run& run, std::string* file_name, std::string* ppn,
                      const std::string& name, Slot& slot,
                      const MessageDirLook* look) {
  bool dotted = (run.settings.naming & kDotted) != 0;
  std::string candidate =
      well_formed_file_name(*file_name, dotted, run.settings.message_ext);
  if (candidate.empty()) {
    if (run.settings.beep) run.screen.console->put_char(kBell);
    return false;
  }
  bool accepted;
  if (is_shared_freely(run, candidate)) {
    accepted = true;
  } else if (tbl_exists(run.correspondents.file_table, candidate.c_str())) {
    accepted = share_name(run, candidate, slot);
  } else if (!(look && look->rules_out(candidate)) &&
             file_exists(run.host.files, run.settings.message_dir, candidate)) {
    // A file whose owner cannot be told (a first message cut off by a
    // crash, say) is taken as the one named for this correspondent.
    accepted = file_owner(run, ppn, name, candidate, slot) != Owner::kOther ||
               share_name(run, candidate, slot);
  } else {
    accepted = true;
  }
  if (accepted) *file_name = std::move(candidate);
  return accepted;
}

}  // namespace merger
