// The thread list reader on a .QSN file of the input's bytes.
#include "fuzz/fuzz_support.h"
#include "marker/qsn_reader.h"
#include "marker/terminal/runtime_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::GleanerOnHost on;
  marker::Gleaner& g = on.g();
  on.memory.files().put(g.forum.qsn_path, fuzz::bytes_of(data, size));
  // In append mode every thread's numbers are also looked up in the marks.
  g.forum.append_mode = true;
  g.forum.marked_numbers = {"1", "24614", "30112"};
  marker::TextFileReader file(g.host.files, g.forum.qsn_path);
  try {
    bool any = marker::read_qsn(g, file);
    fuzz::expect(
        g.forum.thread_count == static_cast<int>(g.forum.threads.size()),
        "thread_count counts threads");
    fuzz::expect(any == (g.forum.thread_count > 0),
                 "a thread read is what read_qsn reports");
    for (const marker::ThreadRecord& t : g.forum.threads)
      fuzz::expect(t.mark == 'y' || t.mark == 'n',
                   "append mode marks every thread y or n");
  } catch (const marker::RuntimeError& e) {
    fuzz::expect(e.error() == marker::kOutOfStringSpace,
                 "the one error of the reader is a full side store");
  }
  return 0;
}
