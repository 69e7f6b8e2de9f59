// The EasyPlex message reader: every message of a file of the input's bytes.
#include "fuzz/fuzz_support.h"
#include "merger/console/stream.h"
#include "merger/reading/message_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::MemoryFileSystem files;
  files.put("EASYPLEX.MSG", fuzz::bytes_of(data, size));
  std::unique_ptr<merger::Stream> stream =
      merger::Stream::open(files, "EASYPLEX.MSG", "rb");
  fuzz::expect(stream != nullptr, "an existing file opens");
  merger::Slot slot;
  size_t messages = 0;
  uint64_t last_end = 0;
  // The same slot is passed each time, so its text and end_offset must be checked before the next
  // read.
  while (merger::read_message(*stream, slot)) {
    const std::string& text = slot.text;
    // Also bounds the loop: a reader that stopped advancing would fail here at message size + 1
    // instead of running on.
    fuzz::expect(++messages <= size, "every message takes input bytes");
    fuzz::expect(text.compare(0, 2, "#:") == 0, "a message starts with #:");
    // back() needs a non-empty text, which the "#:" check above has already ensured.
    fuzz::expect(text.back() == '\n', "a message ends with a whole line");
    // last_end starts at 0, so even the first message must end past the start of the file.
    fuzz::expect(slot.end_offset > last_end && slot.end_offset <= size,
                 "each message ends further into the file");
    last_end = slot.end_offset;
  }
  fuzz::expect(slot.text.empty(), "no message leaves an empty text");
  return 0;
}
