// What every fuzz target shares: a host held in memory (environment, files,
// clock, a headless terminal), the cutting of an input into fields, a check
// that stops the run on a broken rule, and gleaner's forum set up on a host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/memory_file_system.h"
#include "marker/state/gleaner_state.h"
#include "platform/dos/clock.h"
#include "platform/host.h"
#include "platform/pc/screen.h"
#include "platform/state_store.h"
#include "platform/terminal/headless_terminal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// A host without a state folder: the parsers keep nothing of their own.
class NoStateStore : public platform::StateStore {
 public:
  bool available() const override { return false; }
  dos::Status read(const std::string&, std::string*) override;
  dos::Status open_append(const std::string&,
                          std::unique_ptr<platform::StateAppender>*) override;
  dos::Status create(const std::string&,
                     std::unique_ptr<platform::StateAppender>*) override;
  dos::Status remove(const std::string&) override;
  dos::Status rename(const std::string&, const std::string&) override;
  dos::Status sync_folder() override;
  dos::Status lock(const std::string&,
                   std::unique_ptr<platform::StateLock>*) override;
};

class MemoryHost {
 public:
  MemoryHost();
  MemoryHost(const MemoryHost&) = delete;
  MemoryHost& operator=(const MemoryHost&) = delete;

  platform::Host& host() { return host_; }
  platform::Environment& env() { return env_; }
  MemoryFileSystem& files() { return files_; }
  term::HeadlessTerminal& terminal() { return terminal_; }

 private:
  platform::Environment env_;
  MemoryFileSystem files_;
  dos::ManualClock clock_;
  term::HeadlessTerminal terminal_;
  pc::Screen screen_;
  std::ostringstream out_;
  std::ostringstream err_;
  NoStateStore state_;
  platform::Host host_;
};

// The input as one byte string.
std::string bytes_of(const uint8_t* data, size_t size);

// The input cut at every LF into fields (the LF dropped): "a\nb" is
// {"a", "b"}, "a\n" is {"a", ""}, the empty input no field at all.
std::vector<std::string> fields_of(const uint8_t* data, size_t size);

// The field at index, or nullopt when the input has fewer fields: the way a
// target tells an absent variable from an empty one.
std::optional<std::string> field_at(const std::vector<std::string>& fields,
                                    size_t index);

// Stops the run with the rule that was broken, so that the fuzzer keeps
// the input and the replay fails.
void expect(bool holds, const char* rule);

// A gleaner on a memory host, its catalogue built, with the file names of
// forum TEST (TEST.QSN, .MSG, .GLN, .MRK) and GLEANER.GLN in the current
// directory.
struct GleanerOnHost {
  GleanerOnHost();
  MemoryHost memory;
  std::unique_ptr<marker::Gleaner> gleaner;
  marker::Gleaner& g() { return *gleaner; }
};

}  // namespace fuzz
