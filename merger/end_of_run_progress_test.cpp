// The texts of the end-of-run steps reach the terminal before the step
// they announce is done: the picture on the terminal is taken before every
// file operation that the steps make.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "merger/merge_run_rig.h"

namespace merger {
namespace {

using rig::message;
using test_support::Scenario;

TEST(EndOfRunProgress, EachStepIsShownBeforeItIsNoted) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> keys;
    std::vector<std::string> shown;
  } cases[] = {
      {"delete",
       {"/D", "/A"},
       {},
       {"  Deleting EASYPLEX.MSG and EASYPLEX.SAV..."}},
      {"quit with the delete setting",
       {"/D"},
       {"Enter", "Alt-Q", "Enter"},
       {"  Updating EASYPLEX.MSG...", "  Updating EASYPLEX.SAV..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    s.dir().write_file("EASYPLEX.MSG",
                       message("Ann Archer 100,1", "01-Mar-92 10:00") +
                           message("Bob Baker 200,2", "03-Mar-92 10:00"));
    s.dir().write_file("EASYPLEX.SAV",
                       message("Ann Archer 100,1", "02-Mar-92 10:00") +
                           message("Bob Baker 200,2", "04-Mar-92 10:00"));
    s.script(test_support::keys_of(c.keys));
    std::vector<std::string> pictures;
    s.files().watch([&](dos::FaultOperation op, const std::string&) {
      if (op == dos::FaultOperation::kWrite ||
          op == dos::FaultOperation::kRemove ||
          op == dos::FaultOperation::kRename) {
        pictures.push_back(s.terminal().screen_text());
      }
    });
    int status =
        s.run([&](platform::Host& host) { return pigeon_run(host, c.args); });
    s.files().watch(nullptr);
    EXPECT_EQ(status, 0);
    for (const std::string& text : c.shown) {
      bool seen = false;
      for (const std::string& picture : pictures) {
        seen = seen || picture.find(text) != std::string::npos;
      }
      EXPECT_TRUE(seen) << text;
    }
    // The farewell takes the same line at the end.
    EXPECT_EQ(s.screen_text().find(c.shown[0]), std::string::npos);
  }
}

}  // namespace
}  // namespace merger
