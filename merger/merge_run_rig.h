// Test support for whole pigeon runs: the EasyPlex files and message files
// in the current directory of a scenario host, a key script, and the state
// the run left: its status, the screen at its last wait, the files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "merger/pigeon.h"
#include "merger/run/run_journal.h"
#include "merger/run/run_test_rig.h"
#include "testing/key_script.h"
#include "testing/scenario.h"

namespace merger::rig {

class PigeonRig : public WaitingRig {
 public:
  void easyplex(const std::string& msg, const std::string& sav = "") {
    if (!msg.empty()) scenario.dir().write_file("EASYPLEX.MSG", msg);
    if (!sav.empty()) scenario.dir().write_file("EASYPLEX.SAV", sav);
  }

  // Runs pigeon with these arguments and keys. Returns its exit status, or
  // kWaiting when it waited for a key after the last one; screen() is then
  // what it showed at that wait.
  int run(const std::vector<std::string>& args,
          const std::vector<pc::KeyEvent>& keys) {
    return run_until_wait(
        keys, [&](platform::Host& host) { return pigeon_run(host, args); });
  }

  // Row r (0-based) of screen().
  std::string screen_row(int r) const {
    std::string text = screen();
    size_t start = 0;
    for (int i = 0; i < r && start != std::string::npos; ++i) {
      start = text.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos || start >= text.size()) return "";
    return text.substr(start, text.find('\n', start) - start);
  }

  bool exists(const std::string& name) { return scenario.dir().exists(name); }
  // The name in the state folder of the journal of the data directory, or
  // of its subdirectory dir.
  std::string journal_file(const std::string& dir = "") {
    return journal_name(
        std::filesystem::canonical(dir.empty() ? scenario.dir().root()
                                               : scenario.dir().path(dir))
            .string());
  }
  // The file's bytes, or "<absent>".
  std::string file(const std::string& name) {
    return exists(name) ? scenario.dir().read_file(name) : "<absent>";
  }
};

}  // namespace merger::rig
