#include "platform/real_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace platform {
namespace {

// Sets an environment variable for the length of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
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
        ran = true;
        return 0;
      },
      "gleaner");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "gleaner: cannot use the terminal: TERM is not set\n");
  EXPECT_EQ(status, 2);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace platform
