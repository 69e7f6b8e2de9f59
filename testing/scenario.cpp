/*
 * Assembles a host from in-memory and temporary parts, then runs a program on it and reduces each
 * handled ending to a status. The file system, fault layer and host refer to one another, so they
 * are rebuilt together.
 */
#include "testing/scenario.h"

#include <gtest/gtest.h>

namespace test_support {

Scenario::Scenario(pc::Adapter adapter)
    : terminal_(adapter), screen_(terminal_, clock_) {
  set_dos_drives("");
}

void Scenario::set_dos_drives(const std::string& dos_drives) {
  // The fault layer refers to *posix_, so it goes first. Faults set up earlier, and references
  // from files() or host(), do not outlast this call.
  faults_.reset();
  posix_ = std::make_unique<dos::PosixFileSystem>(dir_.root(), dos_drives);
  faults_ = std::make_unique<dos::FaultInjectingFileSystem>(*posix_);
  state_ = std::make_unique<platform::PosixStateStore>(state_dir_.root());
  host_ = std::make_unique<platform::Host>(
      platform::Host{env_, *faults_, clock_, screen_, out_, err_, *state_});
}

int Scenario::run(const std::function<int(platform::Host&)>& program) {
  // Stays kAborted unless the program returns or throws ProgramExit.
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
  screen_.stop(screen_.end_picture());
  return status;
}

}  // namespace test_support
