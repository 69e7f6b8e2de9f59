// The end of the merge run: the delete question, then either the remainder
// files of a quit run or the deletion of the EasyPlex files. The message
// files are closed and on the disk before either EasyPlex file is touched.
#include "merger/ask.h"
#include "merger/console/file_routines.h"
#include "merger/console/stream.h"
#include "merger/easyplex_files.h"
#include "merger/fatal_error.h"
#include "merger/merge_steps.h"
#include "merger/output_files.h"
#include "merger/remainder.h"

namespace merger {

namespace {

void ask_delete(Run& run) {
  int key = ask(run, "  Delete%s %s and %s?  (Y/N)",
                run.quit_requested ? " processed messages from" : "", kMsgFile,
                kSavFile);
  run.settings.easyplex =
      key == 'Y' ? EasyplexMode::kDelete : EasyplexMode::kSave;
}

void close_input_streams(Run& run) {
  for (auto* stream : {&run.msg_stream, &run.sav_stream, &run.reserve_stream}) {
    if (*stream) (*stream)->close();
  }
}

void delete_easyplex_file(Run& run, const char* name) {
  dos::Status status;
  if (file_remove(run.host.files, run.settings.easyplex_dir, name, &status) !=
          0 &&
      !status.not_found()) {
    fatal_error(run, "error %d deleting %s", status.error, name);
  }
}

}  // namespace

void end_of_run(Run& run) {
  // Messages processed by an interrupted run that this one finishes count
  // as processed here.
  if (run.counters.written_count + run.counters.killed_count == 0 &&
      !run.journal.resumed()) {
    return;
  }
  if (run.settings.easyplex == EasyplexMode::kAsk) ask_delete(run);
  close_output_files(run);
  if (run.quit_requested) {
    write_remainder(run, run.msg_slot, kMsgFile, kMsgRemainder);
    write_remainder(run, run.sav_slot, kSavFile, kSavRemainder);
    return;
  }
  close_input_streams(run);
  if (run.settings.easyplex != EasyplexMode::kDelete) return;
  show_progress(
      run, std::string("  Deleting ") + kMsgFile + " and " + kSavFile + "...");
  delete_easyplex_file(run, kMsgFile);
  run.journal.easyplex_done(false);
  delete_easyplex_file(run, kSavFile);
  run.journal.easyplex_done(true);
}

}  // namespace merger
