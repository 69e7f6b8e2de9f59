// The crash explorer: records every operation of one whole in-process run
// on the disk (the data directory and the state folder, in one order),
// then, for crash points along it, builds the disk states that a power
// loss may leave there, runs the next program run on each, and asks a
// checker what is wrong with the result.
//
//   CrashExplorer explorer;
//   explorer.scenario().dir().write_file("EASYPLEX.MSG", mail);
//   explorer.record([](Scenario& s) { return s.run(program); });
//   ExplorerResult result = explorer.explore(
//       options_from_environment(),
//       [](Scenario& next, const CrashState& state) {
//         ... run the next program on next, return what is wrong, or "" });
//   EXPECT_TRUE(result.failures.empty()) << result.summary(8);
//
// THE PERSISTENCE MODEL: what a power loss keeps.
// - The disk before the run is durable.
// - Per file (inode): its bytes at its last sync are durable. The writes
//   and truncates since then are kept as an in-order prefix: any number of
//   the oldest, none after a lost one; the last write kept may be cut at
//   any byte (the power went inside it). A truncate is kept whole or not at
//   all. A file made in the run and never synced has no durable bytes.
// - Per directory: the names made, renamed or removed in it since its last
//   sync are kept as an in-order prefix of those changes (a journalling
//   file system commits names in order). A file's own sync does not make
//   its name durable; a directory sync does not make its files' bytes
//   durable. Creating an existing file keeps its name and is a truncate
//   to nothing.
// - The state folder follows the same rules as any directory, so the
//   journal's unsynced tail is cut at any byte.
// - Each directory and each file chooses on its own: a directory may keep
//   a rename while the file renamed loses its unsynced bytes.
// Not covered: writes to one file reaching the disk out of order (a later
// write kept while an earlier one is lost), a write torn in its middle
// while its tail is kept, a file's length running ahead of its bytes (a
// tail of zeros), name changes of different directories that depend on one
// another, a rename from one directory to another (refused), directories
// made or removed in the run (taken as there throughout), and reads that
// fail after the crash. Operations are taken as they succeeded: a failed
// write that wrote part of its bytes is not recorded.
//
// Crash point k is the moment after the first k operations. Points after
// an open, which changes nothing on the disk, are skipped. At each point
// the explorer tries every unsynced change kept, every one lost, the
// names kept with the bytes lost and the other way round, and a seeded
// sample of random mixes (see crash_choices.h); a state that two of them
// give at one point is tried once. Each state is written into the
// recorded run's own directories, which keep their identity, and the next
// run gets a fresh Scenario on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "testing/crash_model.h"
#include "testing/disk_image.h"
#include "testing/operation_log.h"
#include "testing/scenario.h"

namespace test_support {

struct ExplorerOptions {
  uint64_t seed = 1;
  // At most this many crash points, spread over the run by the seed; 0
  // takes every point.
  size_t max_points = 0;
  // Random mixes tried at each point, besides the fixed states.
  int random_states = 4;
  // When set, only this crash point is tried: a failure's point, replayed.
  bool only_point = false;
  size_t point = 0;
  // How many failures a summary shows.
  size_t shown_failures = 8;
};

// bounded unless CRASH_EXPLORER_LONG is set (and not "0"): then every crash
// point with 40 random states each. CRASH_EXPLORER_SEED sets the seed,
// CRASH_EXPLORER_POINT the one point to try, CRASH_EXPLORER_SHOW how many
// failures a summary shows.
ExplorerOptions options_from_environment(const ExplorerOptions& bounded = {});

// One disk state a crash leaves, as the checker gets it.
struct CrashState {
  size_t point = 0;                  // operations done before the crash
  std::string after;                 // the last of them in words ("the start")
  std::string choices;               // what of the unsynced changes it keeps
  const DiskImage* image = nullptr;  // the disk, as written for the run
};

// What is wrong with the next run on one crash state, in words; empty
// when nothing is.
using CrashCheck =
    std::function<std::string(Scenario& next, const CrashState& state)>;

struct ExplorerResult {
  size_t operations = 0;  // in the recorded run
  size_t points = 0;      // crash points tried
  size_t states = 0;      // states checked, each distinct at its point
  // Each names its crash point, the operation before it, the state's
  // choices and what the checker found.
  std::vector<std::string> failures;

  // The counts and the first few failures, for a test's message.
  std::string summary(size_t shown) const;
};

class CrashExplorer {
 public:
  CrashExplorer();

  // The scenario that the run is recorded on: set up its files and
  // environment before record().
  Scenario& scenario() { return recorded_; }

  // Takes the disk as it is as the durable state before the run, records
  // the run and returns its status. Fails the test when the model, which
  // follows the log, does not end with the disk as the run left it (the
  // recording missed something). Called once.
  int record(const std::function<int(Scenario&)>& run);

  const std::vector<Operation>& operations() const { return log_.operations(); }
  const DiskImage& before() const { return before_; }
  const DiskImage& after() const { return after_; }
  // Host paths shortened: "data/..." and "state/...".
  const PathNames& names() const { return names_; }

  ExplorerResult explore(const ExplorerOptions& options,
                         const CrashCheck& check);

 private:
  std::vector<size_t> chosen_points(const ExplorerOptions& options) const;

  Scenario recorded_;
  OperationLog log_;
  std::vector<std::string> roots_;
  PathNames names_;
  DiskImage before_;
  DiskImage after_;
};

}  // namespace test_support
