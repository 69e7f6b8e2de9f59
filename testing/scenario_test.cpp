/*
 * Runs a small echo program through Scenario to check the three ways a run can end: by
 * ProgramExit, by a plain return and by an exhausted key script. Screen, files and output are
 * inspected after the run.
 */
#include "testing/scenario.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

#include "testing/key_script.h"

namespace test_support {
namespace {

// A small program: shows a greeting, reads keys until Enter, writes what
// was typed to TYPED.TXT and ends through ProgramExit with status 3.
int echo_program(platform::Host& host) {
  pc::Display& d = host.screen.display();
  std::string greeting = "Type, then Enter " + host.env["WHO"];
  for (size_t i = 0; i < greeting.size(); ++i) {
    d.set_cell(0, int(i), pc::Cell{uint8_t(greeting[i]), 0x1E});
  }
  std::string typed;
  for (;;) {
    pc::KeyEvent k = host.screen.read_key();
    // Leaves before appending, so Enter never reaches the typed text.
    if (k.scan == pc::scan::kEnter) break;
    typed += char(k.ascii);
    // The text has already grown, so the first key lands in column 0.
    d.set_char(1, int(typed.size()) - 1, k.ascii);
  }
  std::unique_ptr<dos::File> f;
  if (!host.files.open("typed.txt", dos::OpenMode::kCreate, &f).ok()) return 1;
  if (!f->write(typed.data(), typed.size()).ok()) return 1;
  f->close();
  host.out << "done\n";
  // Status 3 comes only from this throw, while file failures return 1, so the tests can tell the
  // two endings apart.
  throw platform::ProgramExit(3);
}

TEST(Scenario, RunsAProgramOnTheTestHost) {
  Scenario s;
  s.env()["WHO"] = "jones";
  s.script(keys("hi", "Enter"));
  EXPECT_EQ(s.run(echo_program), 3);
  EXPECT_EQ(s.row(0), "Type, then Enter jones");
  EXPECT_EQ(s.attr(0, 0), 0x1E);
  EXPECT_EQ(s.row(1), "hi") << "the last picture stays";
  EXPECT_EQ(s.dir().read_file("typed.txt"), "hi");
  EXPECT_EQ(s.out(), "done\n");
  EXPECT_EQ(s.files().done(dos::FaultOperation::kCreate).size(), 1u);
}

TEST(Scenario, InjectedFaultsReachTheProgram) {
  Scenario s;
  // The first write fails, so the program takes its return 1 path and never reaches the throw.
  s.files().fail_nth(dos::FaultOperation::kWrite, 1, 28);  // ENOSPC
  s.script(keys("x", "Enter"));
  EXPECT_EQ(s.run(echo_program), 1);
}

TEST(Scenario, RunningOutOfKeysFailsTheTestWithTheScreen) {
  Scenario s;
  s.script(keys("ab"));
  // Starts at a value other than kAborted, so the last check proves that run() returned it.
  int status = 0;
  // The failure that run() reports is expected here and does not fail this test. WHO is not set,
  // so the greeting ends in a space, which the screen text drops.
  EXPECT_NONFATAL_FAILURE(status = s.run(echo_program),
                          "key script ran out; the screen:\n"
                          "Type, then Enter\nab\n");
  EXPECT_EQ(status, Scenario::kAborted);
}

}  // namespace
}  // namespace test_support
