/*
 * Builds the host a program runs on and turns the way the program ends into a status. Each setting
 * rebuilds the whole chain through build_host: file system and state store, the recorders when a
 * log is set, the fault injector, then the Host. Directories, clock, terminal and output streams
 * stay. A rebuild replaces the objects behind files(), host() and state(), so settings come before
 * faults are set or such references are kept.
 */
#include "testing/scenario.h"

#include <gtest/gtest.h>

namespace test_support {

Scenario::Scenario(pc::Adapter adapter)
    : terminal_(adapter), screen_(terminal_, clock_) {
  build_host("");
}

Scenario::Scenario(const Directories& existing, pc::Adapter adapter)
    : dir_(existing.data),
      state_dir_(existing.state),
      terminal_(adapter),
      screen_(terminal_, clock_) {
  build_host("");
}

void Scenario::set_dos_drives(const std::string& dos_drives) {
  build_host(dos_drives);
}

void Scenario::set_path_cache(dos::PathCache cache) {
  path_cache_ = cache;
  // The stored drives text is passed again, so an earlier set_dos_drives stays in force.
  build_host(dos_drives_);
}

void Scenario::record_operations(OperationLog& log) {
  log_ = &log;
  build_host(dos_drives_);
}

void Scenario::build_host(const std::string& dos_drives) {
  dos_drives_ = dos_drives;
  // Taken down from the outside in, so that no wrapper outlives the layer it refers to.
  host_.reset();
  faults_.reset();
  recording_files_.reset();
  recording_state_.reset();
  posix_ = path_cache_ ? std::make_unique<dos::PosixFileSystem>(
                             dir_.root(), dos_drives, *path_cache_)
                       : std::make_unique<dos::PosixFileSystem>(dir_.root(),
                                                                dos_drives);
  state_ = std::make_unique<platform::PosixStateStore>(state_dir_.root());
  dos::FileSystem* files = posix_.get();
  platform::StateStore* state = state_.get();
  if (log_ != nullptr) {
    recording_files_ = std::make_unique<RecordingFileSystem>(*posix_, *log_);
    recording_state_ = std::make_unique<RecordingStateStore>(
        *state_, state_dir_.root(), *log_);
    files = recording_files_.get();
    state = recording_state_.get();
  }
  faults_ = std::make_unique<dos::FaultInjectingFileSystem>(*files);
  host_ = std::make_unique<platform::Host>(
      platform::Host{env_, *faults_, clock_, screen_, out_, err_, *state});
}

int Scenario::run(const std::function<int(platform::Host&)>& program) {
  int status = kAborted;
  try {
    status = program(*host_);
  } catch (const platform::ProgramExit& e) {
    status = e.status();
  } catch (const term::KeyScriptExhausted& e) {
    ADD_FAILURE() << e.what();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the program ended with an exception: " << e.what()
                  << "\nthe screen:\n"
                  << terminal_.screen_text();
  }
  // Reached after a caught exception too. The screen text in the failure message is taken before
  // this, so it shows the picture as the program left it.
  screen_.stop(screen_.end_picture());
  return status;
}

}  // namespace test_support
