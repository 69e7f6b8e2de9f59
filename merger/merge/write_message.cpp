// The writing step of the merge loop: the message goes to the end of its
// correspondent's file unchanged, whole or not at all, and always at the
// start of a line.
#include <algorithm>
#include <string_view>

#include "merger/console/stream.h"
#include "merger/run/correspondent.h"
#include "merger/merge/file_list.h"
#include "merger/merge/output_files.h"
#include "merger/run/merge_steps.h"
#include "merger/screen/fatal_error.h"

namespace merger {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Where a message goes in its file.
struct Placement {
  int64_t at = 0;
  bool line_end_first = false;  // CR LF goes before the message
  bool already_there = false;   // the file holds it there whole already
};

// The bytes of the stream from `from` on, at most n of them.
std::string bytes_at(Stream& stream, int64_t from, size_t n) {
  std::string bytes(n, '\0');
  if (!stream.seek(from, dos::Whence::kSet)) return "";
  bytes.resize(stream.read(bytes.data(), n));
  return bytes;
}

// A run that this one finishes may have written the message already, in
// whole or in part, where the file was known to end: the bytes there are
// compared with what it would have written. A whole copy counts as
// written; a copy cut off by the end of the file is written over with the
// whole message, which leaves its bytes as they are; anything else is not
// that run's, and stays.
bool place_at_resume_cursor(Stream& stream, OutputFile& file, int64_t end,
                            const std::string& text, Placement* placement) {
  const int64_t cursor = file.resume_cursor;
  file.resume_cursor = -1;
  if (cursor < 0 || cursor > end) return false;
  const bool line_end_first = cursor > 0 && stream.byte_at(cursor - 1) != '\n';
  std::string unit = line_end_first ? std::string(kLineEnd) + text : text;
  size_t there = static_cast<size_t>(
      std::min<int64_t>(end - cursor, static_cast<int64_t>(unit.size())));
  if (bytes_at(stream, cursor, there) !=
      std::string_view(unit).substr(0, there)) {
    return false;
  }
  *placement = {cursor, line_end_first, there == unit.size()};
  if (placement->already_there && cursor + int64_t(there) < end) {
    file.resume_cursor = cursor + int64_t(there);
  }
  return true;
}

Placement place_message(Stream& stream, OutputFile& file,
                        const std::string& text) {
  const int64_t end = stream.tell();  // the append point
  Placement placement;
  if (file.resume_cursor >= 0 &&
      place_at_resume_cursor(stream, file, end, text, &placement)) {
    return placement;
  }
  placement.at = end;
  placement.line_end_first = !file.at_line_start;
  return placement;
}

}  // namespace

void write_message(Run& run, Slot& slot, const MessageDecision& decision) {
  Correspondent& record = *decision.record;
  OutputFile& file = *decision.file;
  const std::string& file_name = file.name;
  Stream& stream = *file.stream;

  ++record.msg_count;
  // 0 means "never written", so the first clock tick counts as 1.
  uint32_t ticks = run.host.clock.ticks();
  set_last_write(decision.place, record,
                 ticks == 0 ? 1 : static_cast<int32_t>(ticks));

  const int64_t end = stream.tell();
  Placement placement = place_message(stream, file, slot.text);
  const size_t size =
      (placement.line_end_first ? kLineEnd.size() : 0) + slot.text.size();
  run.journal.writing(file, slot, placement.at, size);
  if (placement.already_there) {
    if (stream.tell() != end) stream.seek(end, dos::Whence::kSet);
  } else {
    // The message goes out at once, so that a failure belongs to it alone
    // and the file can be cut back to the last whole message.
    if ((placement.at != stream.tell() &&
         !stream.seek(placement.at, dos::Whence::kSet)) ||
        (placement.line_end_first && !stream.write(kLineEnd)) ||
        !stream.write(slot.text) || !stream.flush()) {
      int error = stream.dos_error();
      stream.truncate(placement.at);
      fatal_error(run, "error %d writing to %s", error, file_name.c_str());
    }
    file.at_line_start = true;
  }

  place_in_file_list(run, record);
  show_file_list_line(run, slot.ppn, record);
}

}  // namespace merger
