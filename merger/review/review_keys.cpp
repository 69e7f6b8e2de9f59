/*
 * Holds the dialogue's fixed tables and the lookups on them. help_line picks a text by key set,
 * group and column, next_help_group steps through the groups that have one, and review_action
 * turns a key code into an action. A key that is not in the table counts as a request for the next
 * help line, so the two halves meet there.
 */
#include "merger/review/review_keys.h"

#include "merger/console/key_codes.h"

namespace merger {

namespace {

// An empty text and not a null pointer, because next_help_group reads the first character of each
// entry.
constexpr const char* kEmpty = "";

// [key set][group][column]
constexpr const char* kHelp[2][kHelpGroups][3] = {
    {
        {"<Enter> saves ALL msgs to/from this PPN.",
         "<Enter> saves THIS msg; AltS saves ALL to/from PPN.",
         "<Enter> saves THIS msg; AltS saves ALL msgs to/from this PPN."},
        {"AltK kills msg; AltP kills ALL msgs to/from this PPN.",
         "AltK kills msg; AltP kills ALL msgs to/from this PPN.",
         "AltK kills msg; AltP kills ALL msgs to/from this PPN."},
        {"AltS saves THIS msg, stops next msg to/from this PPN.", kEmpty,
         kEmpty},
        {"AltM saves msgs to/from this PPN to misc. file.",
         "AltM saves msgs to/from this PPN to misc. file.", kEmpty},
        {"AltQ quits.  AltV toggles MESSAGE and FILE windows.",
         "AltQ quits.  AltV toggles MESSAGE and FILE windows.",
         "AltQ quits.  AltV toggles MESSAGE and FILE windows."},
    },
    {
        {"<Enter> saves ALL msgs to/from this PPN.",
         "<Enter> saves THIS msg; F7 saves ALL to/from PPN.",
         "<Enter> saves THIS msg; F7 saves ALL msgs to/from this PPN."},
        {"F9 kills msg; F10 kills ALL msgs to/from this PPN.",
         "F9 kills msg; F10 kills ALL msgs to/from this PPN.",
         "F9 kills msg; F10 kills ALL msgs to/from this PPN."},
        {"F7 saves THIS msg, stops next msg to/from this PPN.", kEmpty, kEmpty},
        {"F4 saves msgs to/from this PPN to miscellaneous file.",
         "F4 saves msgs to/from this PPN to miscellaneous file.", kEmpty},
        {"F2 quits.  F3 toggles MESSAGE and FILE windows.",
         "F2 quits.  F3 toggles MESSAGE and FILE windows.",
         "F2 quits.  F3 toggles MESSAGE and FILE windows."},
    },
};

struct KeyAction {
  int key;
  ReviewAction action;
};

// Each key code appears once, so the order is free. Letters are listed in upper case only, and a
// plain M is absent: it moves the help on, while AltM and F4 choose the misc file.
constexpr KeyAction kKeyActions[] = {
    {key::kEnter, ReviewAction::kEnter},
    {'K', ReviewAction::kKillThis},
    {key::kAltK, ReviewAction::kKillThis},
    {key::kF9, ReviewAction::kKillThis},
    {'P', ReviewAction::kKillAll},
    {key::kAltP, ReviewAction::kKillAll},
    {key::kF10, ReviewAction::kKillAll},
    {'Q', ReviewAction::kQuit},
    {key::kAltQ, ReviewAction::kQuit},
    {key::kF2, ReviewAction::kQuit},
    {'S', ReviewAction::kSave},
    {key::kAltS, ReviewAction::kSave},
    {key::kF7, ReviewAction::kSave},
    {'V', ReviewAction::kTogglePanel},
    {key::kAltV, ReviewAction::kTogglePanel},
    {key::kF3, ReviewAction::kTogglePanel},
    {key::kAltM, ReviewAction::kMiscFile},
    {key::kF4, ReviewAction::kMiscFile},
    {key::kF1, ReviewAction::kRtfm},
};

}  // namespace

const char* help_line(KeySet keys, int group, HelpColumn column) {
  // The indexes are not checked: group must be 0 to 4 and column one of the three HelpColumn
  // values.
  return kHelp[keys == KeySet::kFunc ? 1 : 0][group][column];
}

int next_help_group(KeySet keys, int group, HelpColumn column) {
  // Steps before it tests, so the present group is left even if it has a line. In the save
  // prompt's column, group 1 skips the empty 2 and 3 and lands on 4. The loop ends because groups
  // 0, 1 and 4 have a text in every column; a column with no text at all would keep it running.
  do {
    group = (group + 1) % kHelpGroups;
  } while (*help_line(keys, group, column) == '\0');
  return group;
}

ReviewAction review_action(int key) {
  for (const KeyAction& k : kKeyActions) {
    if (k.key == key) return k.action;
  }
  return ReviewAction::kNextHelp;
}

}  // namespace merger
