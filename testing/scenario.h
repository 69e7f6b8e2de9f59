// Runs a whole program in-process on a test host: a fresh temporary
// directory as the current DOS directory, an environment map, a hand-set
// clock, a headless terminal and screen, fault injection on the files, and
// output streams kept in memory.
//
//   Scenario s;
//   s.dir().write_params_cis(lines);
//   s.env()["TAPPATH"] = s.dir().root();
//   s.script(keys("jones", "Enter", "Alt-K"));
//   EXPECT_EQ(s.run([](platform::Host& h) { return program(h, {}); }), 0);
//   EXPECT_EQ(s.row(0), "...");
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/clock.h"
#include "platform/dos/fault_injection.h"
#include "platform/dos/posix_file_system.h"
#include "platform/host.h"
#include "platform/pc/screen.h"
#include "platform/posix_state_store.h"
#include "platform/terminal/headless_terminal.h"
#include "testing/operation_log.h"
#include "testing/recording_file_system.h"
#include "testing/recording_state_store.h"
#include "testing/temp_dir.h"

namespace test_support {

class Scenario {
 public:
  // The status run() returns when the program did not end by itself: the
  // key script ran out or an unexpected exception left it.
  static constexpr int kAborted = -1;

  explicit Scenario(pc::Adapter adapter = pc::Adapter::kColour);
  // Host directories made by someone else, who removes them.
  struct Directories {
    std::string data;   // the current DOS directory
    std::string state;  // the program's state folder
  };
  // A scenario on existing directories, as an earlier run left them: for
  // the next run on the disk that an earlier scenario's run left.
  explicit Scenario(const Directories& existing,
                    pc::Adapter adapter = pc::Adapter::kColour);
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  TempDir& dir() { return dir_; }
  platform::Environment& env() { return env_; }
  dos::ManualClock& clock() { return clock_; }
  term::HeadlessTerminal& terminal() { return terminal_; }
  pc::Screen& screen() { return screen_; }
  dos::FaultInjectingFileSystem& files() { return *faults_; }
  platform::Host& host() { return *host_; }
  // The program's state folder: a temporary directory of its own, outside
  // the data directory.
  TempDir& state_dir() { return state_dir_; }
  platform::StateStore& state() { return host_->state; }

  // Rebuilds the file system with this DOS_DRIVES text (drives mapped to
  // host directories, e.g. "C=" + dir().path("c")); call before run().
  void set_dos_drives(const std::string& dos_drives);
  // Rebuilds the file system with its caches on or off (see PathCache):
  // off, every byte written is on the host as soon as it is written, as a
  // kill finds it; on, what a file appends last may still be the file
  // system's own (see HeldFiles). Call before run().
  void set_path_cache(dos::PathCache cache);

  // From now on every operation that reaches the disk through files() or
  // state() lands in log, one order for both (see RecordingFileSystem and
  // RecordingStateStore); log must outlive the scenario's runs. The fault
  // injector stays in front: a failure it makes never reaches the disk,
  // so it is not recorded. Call before run(); set_dos_drives keeps it.
  void record_operations(OperationLog& log);

  void script(const std::vector<pc::KeyEvent>& keys) { terminal_.script(keys); }
  void script_mouse(const pc::MouseEvent& mouse) {
    terminal_.script_mouse(mouse);
  }
  void type_ahead(const std::vector<pc::KeyEvent>& keys) {
    terminal_.type_ahead(keys);
  }

  // Runs the program to its end and returns its status: what it returned,
  // or the status of the ProgramExit it threw. When the key script runs out
  // or another exception escapes, the test fails with the screen printed and
  // kAborted is returned. Afterwards the terminal is given back as the
  // program asked (Screen::end_picture), as the real host does.
  int run(const std::function<int(platform::Host&)>& program);

  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }

  // The picture last shown on the terminal (see HeadlessTerminal).
  std::string screen_text() const { return terminal_.screen_text(); }
  std::string row(int r) const { return terminal_.row(r); }
  uint8_t attr(int r, int c) const { return terminal_.attr(r, c); }

 private:
  TempDir dir_;
  TempDir state_dir_;
  platform::Environment env_;
  dos::ManualClock clock_;
  term::HeadlessTerminal terminal_;
  pc::Screen screen_;
  // Rebuilds the file system, the state store and the host on them.
  void build_host(const std::string& dos_drives);

  std::unique_ptr<dos::PosixFileSystem> posix_;
  OperationLog* log_ = nullptr;
  std::unique_ptr<RecordingFileSystem> recording_files_;
  std::unique_ptr<dos::FaultInjectingFileSystem> faults_;
  std::unique_ptr<platform::PosixStateStore> state_;
  std::unique_ptr<RecordingStateStore> recording_state_;
  std::string dos_drives_;
  std::optional<dos::PathCache> path_cache_;  // the setting's when none
  std::ostringstream out_;
  std::ostringstream err_;
  std::unique_ptr<platform::Host> host_;
};

// Runs op, which must end the program by platform::ProgramExit, and returns
// the exit status (-1, with a test failure, when it did not end).
template <typename Op>
int exit_status(Op op) {
  try {
    op();
  } catch (const platform::ProgramExit& e) {
    return e.status();
  }
  ADD_FAILURE() << "the program did not end";
  return -1;
}

}  // namespace test_support
