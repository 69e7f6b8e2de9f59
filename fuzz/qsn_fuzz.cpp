// The thread list reader on a .QSN file of the input's bytes.
#include "fuzz/fuzz_support.h"
#include "marker/qsn_reader.h"
#include "marker/runtime_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::GleanerOnHost on;
  marker::Gleaner& g = on.g();
  on.memory.files().put(g.forum.QSNFILE, fuzz::bytes_of(data, size));
  // In append mode every thread's numbers are also looked up in the marks.
  g.forum.APPENDMODE = true;
  g.forum.MARKTBL = {"1", "24614", "30112"};
  marker::TextFileReader file(g.host.files, g.forum.QSNFILE);
  try {
    bool any = marker::read_qsn(g, file);
    fuzz::expect(g.forum.THREADCOUNT == static_cast<int>(g.forum.QARRAY.size()),
                 "THREADCOUNT counts QARRAY");
    fuzz::expect(any == (g.forum.THREADCOUNT > 0),
                 "a thread read is what read_qsn reports");
    for (const marker::ThreadRecord& t : g.forum.QARRAY)
      fuzz::expect(t.mark == 'y' || t.mark == 'n',
                   "append mode marks every thread y or n");
  } catch (const marker::RuntimeError& e) {
    fuzz::expect(e.error() == marker::kOutOfStringSpace,
                 "the one error of the reader is a full side store");
  }
  return 0;
}
