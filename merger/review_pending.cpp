// Stand-in for the review dialogue until it is in place (the dialogue's own
// module replaces this file): every variant takes its default decision
// without a prompt. A refused name cannot be edited here, so the message
// goes to the misc file instead.
#include "merger/accept_name.h"
#include "merger/review_call.h"

namespace merger {

int review(Run& run, ReviewVariant variant, std::string* ppn,
           const std::string& name, std::string* file_name, Slot& slot) {
  if (variant == ReviewVariant::kSavePrompt) return kSaveThis;
  int decision = run.settings.stopmode ? kSaveThis : kSaveAll;
  if (accept_file_name(run, file_name, ppn, name, slot)) return decision;
  *file_name = "MISC" + run.settings.mext;
  return kSaveMisc;
}

}  // namespace merger
