// The writing step of the merge loop: the message goes to the end of its
// correspondent's file unchanged, whole or not at all.
#include "merger/console/stream.h"
#include "merger/decide.h"
#include "merger/fatal_error.h"
#include "merger/file_list.h"
#include "merger/merge_steps.h"
#include "merger/output_files.h"

namespace merger {

void write_message(Run& run, Slot& slot) {
  Correspondent& record = *run.decided_record;
  const std::string& file_name = run.decided_file->name;
  Stream& stream = *run.decided_file->stream;

  ++record.msg_count;
  // 0 means "never written", so the first clock tick counts as 1.
  uint32_t ticks = run.host.clock.ticks();
  set_last_write(run.decided_place, record,
                 ticks == 0 ? 1 : static_cast<int32_t>(ticks));

  // The message goes out at once, so that a failure belongs to it alone and
  // the file can be cut back to the last whole message.
  int64_t before = stream.tell();
  run.journal.writing(*run.decided_file, before, slot.text.size());
  if (!stream.write(slot.text) || !stream.flush()) {
    int error = stream.dos_error();
    stream.truncate(before);
    fatal_error(run, "error %d writing to %s", error, file_name.c_str());
  }

  place_in_file_list(run, record);
  show_file_list_line(run, slot.ppn, record);
}

}  // namespace merger
