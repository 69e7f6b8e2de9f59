// The end of the merge run: the delete question, then either the remainder
// files of a quit run or the deletion of the EasyPlex files. Before either
// EasyPlex file is deleted or replaced, every message file is on the disk
// with its name, and the run journal has recorded on the disk what is about
// to happen, so that a run stopped on the way is finished, never undone.
#include "merger/console/file_routines.h"
#include "merger/console/stream.h"
#include "merger/merge/output_files.h"
#include "merger/merge/remainder.h"
#include "merger/reading/easyplex_files.h"
#include "merger/run/merge_steps.h"
#include "merger/screen/ask.h"
#include "merger/screen/fatal_error.h"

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
  for (auto* stream : {&run.inputs.msg_stream, &run.inputs.sav_stream,
                       &run.inputs.reserve_stream}) {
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

// The deletions and renames in the EasyPlex directory reach the disk
// before the journal that would finish them goes.
void sync_easyplex_directory(Run& run) {
  const std::string& dir = run.settings.easyplex_dir;
  dos::Status status = run.host.files.sync_directory(dir);
  if (!status.ok()) {
    fatal_error(run, "error %d writing to %s", status.error,
                dir.empty() ? "." : dir.c_str());
  }
}

void write_remainders(Run& run) {
  RemainderCopy msg =
      write_remainder_copy(run, run.inputs.msg_slot, kMsgFile, kMsgRemainder);
  RemainderCopy sav =
      write_remainder_copy(run, run.inputs.sav_slot, kSavFile, kSavRemainder);
  const bool replace = run.settings.easyplex == EasyplexMode::kDelete;
  if (replace) {
    run.journal.end_intent({msg.identity, sav.identity});
    run.journal.settle();
  }
  put_remainder_in_place(run, msg);
  if (replace) run.journal.easyplex_done(false);
  put_remainder_in_place(run, sav);
  if (replace) run.journal.easyplex_done(true);
  sync_easyplex_directory(run);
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
  const bool deleting =
      !run.quit_requested && run.settings.easyplex == EasyplexMode::kDelete;
  // Handed over first, the intent reaches the disk with the message files
  // where one sync of their file system takes them all.
  if (deleting) {
    const EndIntent deleted{EndStep::kDelete, 0, 0};
    run.journal.end_intent({deleted, deleted});
  }
  close_output_files(run);
  if (run.quit_requested) {
    write_remainders(run);
    return;
  }
  close_input_streams(run);
  if (!deleting) return;
  run.journal.settle();
  show_progress(
      run, std::string("  Deleting ") + kMsgFile + " and " + kSavFile + "...");
  delete_easyplex_file(run, kMsgFile);
  run.journal.easyplex_done(false);
  delete_easyplex_file(run, kSavFile);
  run.journal.easyplex_done(true);
  sync_easyplex_directory(run);
}

}  // namespace merger
