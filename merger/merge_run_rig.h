// Test support for whole pigeon runs: the EasyPlex files and message files
// in the current directory of a scenario host, a key script, and the state
// the run left: its status, the screen at its last wait, the files.
#pragma once

#include <string>
#include <vector>

#include "merger/pigeon.h"
#include "merger/run_test_rig.h"
#include "platform/terminal/headless_terminal.h"
#include "testing/key_script.h"
#include "testing/scenario.h"

namespace merger::rig {

class PigeonRig {
 public:
  // run() found the key script used up: pigeon waits for a key.
  static constexpr int kWaiting = -2;

  void easyplex(const std::string& msg, const std::string& sav = "") {
    if (!msg.empty()) scenario.dir().write_file("EASYPLEX.MSG", msg);
    if (!sav.empty()) scenario.dir().write_file("EASYPLEX.SAV", sav);
  }

  // Runs pigeon with these arguments and keys. Returns its exit status, or
  // kWaiting when it waited for a key after the last one; screen() is then
  // what it showed at that wait.
  int run(const std::vector<std::string>& args,
          const std::vector<pc::KeyEvent>& keys) {
    scenario.script(keys);
    waiting_screen_.clear();
    bool waiting = false;
    int status = scenario.run([&](platform::Host& host) {
      try {
        return pigeon_run(host, args);
      } catch (const term::KeyScriptExhausted& e) {
        waiting = true;
        waiting_screen_ = e.screen_text();
        return 0;
      }
    });
    return waiting ? kWaiting : status;
  }

  std::string screen() const {
    return waiting_screen_.empty() ? scenario.screen_text() : waiting_screen_;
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
  // The file's bytes, or "<absent>".
  std::string file(const std::string& name) {
    return exists(name) ? scenario.dir().read_file(name) : "<absent>";
  }

  test_support::Scenario scenario;

 private:
  std::string waiting_screen_;
};

}  // namespace merger::rig
