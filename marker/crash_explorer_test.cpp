// gleaner's rewrites against power loss: a run that rewrites FORUM.MRK,
// FORUM.GLN and GLEANER.GLN recorded operation by operation, and each disk
// state that a power loss may leave along it (see
// testing/crash_explorer.h): every one of those files holds its old bytes
// or its new ones, and once the run has ended, its new ones.
#include "testing/crash_explorer.h"

#include <gtest/gtest.h>

#include <map>

#include "marker/gleaner.h"
#include "testing/key_script.h"

namespace marker {
namespace {

using test_support::CrashExplorer;
using test_support::CrashState;
using test_support::Scenario;

const char* const kRewritten[] = {"ALPHA.MRK", "ALPHA.GLN", "GLEANER.GLN"};

void set_up_forum(Scenario& s) {
  std::vector<std::string> params(82, "x");
  params[13] = "";
  params[81] = "Jane Q. Public";
  s.dir().write_params_cis(params);
  s.dir().write_file("ALPHA.QSN",
                     "100: Modem help  S 1 / General\r\n   0 replies\r\n"
                     "101: Printers  S 1 / General\r\n   0 replies\r\n");
  s.dir().write_file("ALPHA.MRK", "RT 7 ONLY\r\n");
  s.dir().write_file("ALPHA.GLN", "R 1modem help\r\n");
  s.dir().write_file("GLEANER.GLN", "zebra\r\n\r\nquux\r\n");
}

int run_gleaner(Scenario& s, const std::vector<std::string>& keys) {
  s.script(test_support::keys_of(keys));
  return s.run([](platform::Host& h) { return gleaner_run(h, {}); });
}

std::string bytes_or_absent(const test_support::DiskImage& image,
                            const std::string& path) {
  auto it = image.files.find(path);
  return it == image.files.end() ? "<absent>" : it->second;
}

TEST(CrashExplorerGleaner, EachRewrittenFileIsOldOrNewAndNewOnceTheRunEnded) {
  CrashExplorer explorer;
  set_up_forum(explorer.scenario());
  // Overwrite the marks; group "2" (Modem help, read before): Esc; group
  // "0" (Printers): its first word chosen as of interest, confirmed, Esc.
  ASSERT_EQ(explorer.record([](Scenario& s) {
    return run_gleaner(s, {"o", "Esc", "G", "Y", "Enter", "Esc"});
  }),
            0);
  const std::string root = explorer.scenario().dir().root() + "/";
  for (const char* name : kRewritten) {
    EXPECT_NE(bytes_or_absent(explorer.before(), root + name),
              bytes_or_absent(explorer.after(), root + name))
        << name << " is rewritten with new bytes";
  }
  EXPECT_EQ(bytes_or_absent(explorer.after(), root + "GLEANER.GLN"),
            "printers\r\nzebra\r\n\r\nquux\r\n");

  const size_t end = explorer.operations().size();
  std::map<std::string, int> old_seen, new_seen;
  test_support::ExplorerOptions bounded;
  bounded.random_states = 6;
  const test_support::ExplorerOptions options =
      test_support::options_from_environment(bounded);
  test_support::ExplorerResult result =
      explorer.explore(options, [&](Scenario& next, const CrashState& state) {
        std::string found;
        for (const char* name : kRewritten) {
          const std::string path = next.dir().root() + "/" + name;
          const std::string now = bytes_or_absent(*state.image, path);
          const std::string old = bytes_or_absent(explorer.before(), path);
          const std::string fresh = bytes_or_absent(explorer.after(), path);
          ++(now == old ? old_seen : new_seen)[name];
          if (now != fresh && (now != old || state.point == end)) {
            found +=
                std::string(name) + " holds " +
                (now == old ? "its old bytes after the run ended"
                            : "neither its old bytes nor its new ones: \"" +
                                  now.substr(0, 40) + "\"") +
                "; ";
          }
        }
        // The next run starts on what is there, drops what a rewrite left
        // half done, and ends at its first key.
        const int status = run_gleaner(next, {"Alt-C"});
        if (status != 0) {
          found += "the next run ended with status " + std::to_string(status);
        }
        for (const std::string& name : next.dir().list()) {
          if (name.find(".$") != std::string::npos) {
            found += "the next run left " + name + "; ";
          }
        }
        return found;
      });
  for (const char* name : kRewritten) {
    EXPECT_GT(old_seen[name], 0) << name << ": no state before its rename";
    EXPECT_GT(new_seen[name], 0) << name << ": no state after its rename";
  }
  EXPECT_TRUE(result.failures.empty())
      << result.summary(options.shown_failures);
}

}  // namespace
}  // namespace marker
