// The merge of EASYPLEX.MSG and EASYPLEX.SAV into one stream in date order.
#include <new>

#include "merger/console/stream.h"
#include "merger/reading/easyplex_files.h"
#include "merger/reading/message_reader.h"
#include "merger/reading/timestamp.h"
#include "merger/run/merge_steps.h"
#include "merger/screen/fatal_error.h"

namespace merger {

namespace {

// Reads the slot's next message when none is pending and its file is open.
void fill_slot(Run& run, Slot& slot) {
  if (!slot.text.empty() || slot.stream == nullptr) return;
  bool read = false;
  try {
    read = read_message(*slot.stream, slot);
  } catch (const std::bad_alloc&) {
    fatal_error(run, "not enough memory");
  }
  // A file that cannot be read to its end must not look finished: the end
  // of run could then delete messages that were never filed.
  if (slot.stream->error()) {
    fatal_error(run, "error %d reading %s", slot.stream->dos_error(),
                slot.from_sav ? kSavFile : kMsgFile);
  }
  if (read) slot.timestamp = parse_timestamp(run, text_as_read(slot));
}

}  // namespace

Slot* next_message(Run& run) {
  fill_slot(run, run.inputs.msg_slot);
  fill_slot(run, run.inputs.sav_slot);
  bool msg_pending = !run.inputs.msg_slot.text.empty();
  bool sav_pending = !run.inputs.sav_slot.text.empty();
  if (!msg_pending) return sav_pending ? &run.inputs.sav_slot : nullptr;
  if (!sav_pending) return &run.inputs.msg_slot;
  // On equal stamps the message sent comes first.
  return run.inputs.msg_slot.timestamp < run.inputs.sav_slot.timestamp
             ? &run.inputs.msg_slot
             : &run.inputs.sav_slot;
}

}  // namespace merger
