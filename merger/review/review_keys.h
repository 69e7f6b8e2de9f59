// The review dialogue's tables: the help lines shown under the prompt and
// what each key does. Both key sets always work; the setting only chooses
// which names the help lines give.
#pragma once

#include "merger/run/run_state.h"

namespace merger {

constexpr int kHelpGroups = 5;

// Help line columns: the edit prompt uses the stop setting's, the save
// prompt its own.
enum HelpColumn : int {
  kStopOnceColumn = 0,
  kStopEveryColumn = 1,
  kSavePromptColumn = 2,
};

// The help line of a group (0-4); the empty text for a slot without one.
const char* help_line(KeySet keys, int group, HelpColumn column);

// The next group after this one that has a line in the column, from the
// fifth back to the first.
int next_help_group(KeySet keys, int group, HelpColumn column);

enum class ReviewAction {
  kEnter,
  kKillThis,
  kKillAll,
  kQuit,
  kSave,
  kTogglePanel,
  kMiscFile,
  kRtfm,
  kNextHelp,  // any key without a meaning of its own, Space among them
};

// The action of a key code as ask or the field editor return it (plain
// letters upper case).
ReviewAction review_action(int key);

}  // namespace merger
