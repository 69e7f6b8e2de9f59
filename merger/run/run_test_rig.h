// Test support for the reader and naming tests: a whole Run on a scenario
// host (temporary directory, headless terminal, scripted keys), with the
// three tables, the console and the reserve file set up as at start-up, and
// a builder of EasyPlex messages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "merger/console/console.h"
#include "merger/console/file_routines.h"
#include "merger/run/run_state.h"
#include "platform/terminal/headless_terminal.h"
#include "table/table.h"
#include "testing/key_script.h"
#include "testing/scenario.h"

namespace merger::rig {

// One EasyPlex message as the service writes it, lines ended by CR LF.
inline std::string message(const std::string& from,
                           const std::string& date = "05-Jan-92 12:30",
                           const std::string& body = "Hello.\r\n") {
  return "#: 12345 S1/Mail\r\n " + date + "\r\nSb: Greetings\r\nFm: " + from +
         "\r\nTo: Me 1,1\r\n\r\n" + body;
}

// A scenario whose program may be left waiting for a key: a run that used up
// its key script ends as kWaiting, and screen() is then what the user saw at
// that wait, else the last picture.
class WaitingRig {
 public:
  // run_until_wait() found the key script used up: the program waits for a
  // key.
  static constexpr int kWaiting = -2;

  std::string screen() const {
    return waiting_screen_.empty() ? scenario.screen_text() : waiting_screen_;
  }

  test_support::Scenario scenario;

 protected:
  // Runs program with these keys. Returns its exit status, or kWaiting when
  // it waited for a key after the last one.
  int run_until_wait(const std::vector<pc::KeyEvent>& keys,
                     const std::function<int(platform::Host&)>& program) {
    scenario.script(keys);
    waiting_screen_.clear();
    bool waiting = false;
    int status = scenario.run([&](platform::Host& host) {
      try {
        return program(host);
      } catch (const term::KeyScriptExhausted& e) {
        waiting = true;
        waiting_screen_ = e.screen_text();
        return 0;
      }
    });
    return waiting ? kWaiting : status;
  }

 private:
  std::string waiting_screen_;
};

class RunRig : public WaitingRig {
 public:
  RunRig() {
    tbl_init(0, 0, nullptr);
    settings.message_dir = "MAIL\\";
    scenario.dir().make_dir("MAIL");
  }

  // A file in message_dir.
  void write_mail_file(const std::string& name, const std::string& bytes) {
    scenario.dir().write_file("MAIL/" + name, bytes);
  }

  // Runs body on a fresh Run with these settings. Returns 0 when body
  // returned, the exit status when the run ended (1 for fatal_error), or
  // kWaiting when the keys ran out; screen() is then what the user saw at
  // that wait, else the last picture.
  int run(const std::vector<pc::KeyEvent>& keys,
          const std::function<void(Run&)>& body) {
    return run_until_wait(keys, [&](platform::Host& host) {
      Run run(host);
      run.settings = settings;
      run.ensure_console();
      run.correspondents.ppn_table = tbl_create(10, 1, kTblText, 1, 64);
      run.correspondents.kill_table = tbl_create(10, 1, kTblText, 0);
      run.correspondents.file_table =
          tbl_create(10, 1, kTblText, 1, kTblAddress);
      run.inputs.reserve_stream =
          file_open(host.files, settings.easyplex_dir, "PIGEON.TMP", "wb");
      body(run);
      return 0;
    });
  }

  int beeps() { return scenario.terminal().beeps(); }

  // Adds a known correspondent to ppn_table.
  static void add_correspondent(Run& run, const std::string& ppn,
                                const std::string& name) {
    Correspondent record{};
    name.copy(record.name, sizeof record.name - 1);
    tbl_put(run.correspondents.ppn_table, ppn.c_str(), &record);
  }

  Settings settings;
};

}  // namespace merger::rig
