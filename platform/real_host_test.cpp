/*
 * Runs the real host with an empty TERM, so that the terminal cannot be set up, and checks what
 * reaches standard output and error. In that state the program function must never be called, and
 * the questions about help and version must still be answered.
 */
#include "platform/real_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Sets an environment variable for the length of a test.
class ScopedEnv {
 public:
  // Keeps the name as a pointer, so it must outlive the object, as a literal does. The old value
  // is copied because setenv may invalidate what getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again, not left behind as an empty one.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(RealHost, WithoutATerminalTypeTheProgramDoesNotRun) {
  ScopedEnv term("TERM", "");
  bool ran = false;
  testing::internal::CaptureStderr();
  int status = run_on_real_host(
      [&](Host&) {
        // Reaching this would mean that the program was started without a usable screen.
        ran = true;
        return 0;
      },
      "gleaner");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "gleaner: cannot use the terminal: TERM is not set\n");
  EXPECT_EQ(status, 2);
  EXPECT_FALSE(ran);
}

TEST(RealHost, HelpVersionAndUnknownOptionsAnswerWithoutATerminal) {
  ScopedEnv term("TERM", "");
  const ProgramInfo info{
      "gleaner", "1.43", "gleaner [LETTERS]", "Marks.\n", {}, {}, {}, true};
  const char* no_terminal =
      "gleaner: cannot use the terminal: TERM is not set\n";
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out;  // its start
    const char* err;
  } cases[] = {
      {{"--version"}, 0, "gleaner 1.43\n", ""},
      {{"--help"}, 0, "Usage: gleaner [LETTERS]\nMarks.\n", ""},
      {{"x", "--version"}, 0, "gleaner 1.43\n", ""},
      {{"--no-color"},
       2,
       "",
       "gleaner: unknown option '--no-color'; try 'gleaner --help'\n"},
      // Arguments of the program's own reach it: it needs the terminal.
      {{"x"}, 2, "", no_terminal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    bool ran = false;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = run_on_real_host(c.args, info, [&](Host&) {
      ran = true;
      return 0;
    });
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    EXPECT_EQ(out.substr(0, std::string(c.out).size()), c.out);
    EXPECT_EQ(status, c.status);
    // Holds for the "x" case too: the argument is accepted, but the host fails at the terminal
    // before it calls the program.
    EXPECT_FALSE(ran);
  }
}

}  // namespace
}  // namespace platform
