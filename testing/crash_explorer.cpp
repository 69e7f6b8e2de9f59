/*
 * Records one program run as a log of operations, then replays the log into a model and, at chosen
 * points, writes disks that a crash could leave into the run's own directories for a checker to
 * judge. record() comes before explore(): it fills the log and the starting image, from which
 * explore() builds a fresh model. The replay and the sorted point list advance together, so point
 * k is judged with exactly k operations applied. Each random state has its own generator, so a
 * point replayed alone starts from the same numbers.
 */
#include "testing/crash_explorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <random>
#include <unordered_set>

#include "testing/crash_choices.h"

namespace test_support {

namespace {

const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// One string per distinct image, hashed, for telling states apart.
size_t image_key(const DiskImage& image) {
  // The zero bytes and the length keep the fields apart: without them, file ab holding c and file
  // a holding bc would both read Fabc.
  std::string text;
  for (const std::string& dir : image.directories) text += "D" + dir + '\0';
  for (const auto& [path, bytes] : image.files) {
    text += "F" + path + '\0' + std::to_string(bytes.size()) + '\0' + bytes;
  }
  return std::hash<std::string>()(text);
}

// The seed sequence takes 32-bit words, so the seed goes in as two halves: seed 1, point 5, sample
// 2 gives the words 1, 0, 5, 2.
std::mt19937_64 generator(uint64_t seed, size_t point, size_t sample) {
  std::seed_seq sequence{
      static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
      static_cast<uint32_t>(point), static_cast<uint32_t>(sample)};
  return std::mt19937_64(sequence);
}

}  // namespace

ExplorerOptions options_from_environment(const ExplorerOptions& bounded) {
  ExplorerOptions options = bounded;
  const char* long_mode = environment("CRASH_EXPLORER_LONG");
  if (long_mode != nullptr && std::string(long_mode) != "0") {
    options.max_points = 0;
    options.random_states = 40;
  }
  if (const char* seed = environment("CRASH_EXPLORER_SEED")) {
    options.seed = std::strtoull(seed, nullptr, 10);
  }
  if (const char* point = environment("CRASH_EXPLORER_POINT")) {
    options.only_point = true;
    options.point = std::strtoull(point, nullptr, 10);
  }
  if (const char* shown = environment("CRASH_EXPLORER_SHOW")) {
    options.shown_failures = std::strtoull(shown, nullptr, 10);
  }
  return options;
}

std::string ExplorerResult::summary(size_t shown) const {
  std::string text = std::to_string(failures.size()) + " of " +
                     std::to_string(states) + " crash states failed (" +
                     std::to_string(points) + " crash points of " +
                     std::to_string(operations) + " operations)";
  for (size_t i = 0; i < failures.size() && i < shown; ++i) {
    text += "\n- " + failures[i];
  }
  return text;
}

// recorded_ is declared before roots_, so it exists when its paths are read here. explore() relies
// on the order, data then state, when it builds the next Scenario.
CrashExplorer::CrashExplorer()
    : roots_{recorded_.dir().root(), recorded_.state_dir().root()} {
  names_.add(roots_[0], "data");
  names_.add(roots_[1], "state");
}

int CrashExplorer::record(const std::function<int(Scenario&)>& run) {
  // Read before logging starts, so files that the test set up count as durable and not as
  // operations.
  before_ = read_image(roots_);
  recorded_.record_operations(log_);
  const int status = run(recorded_);
  after_ = read_image(roots_);
  // The replayed log has to end at the disk just read. Both failures are non-fatal, so the status
  // still gets back.
  try {
    CrashModel model(before_);
    for (const Operation& op : log_.operations()) model.apply(op);
    const std::string missed = image_difference(after_, model.live(), names_);
    EXPECT_EQ(missed, "") << "the recording does not give the disk the run "
                             "left: the model missed an operation";
  } catch (const std::logic_error& e) {
    ADD_FAILURE() << "the model cannot follow the recording: " << e.what();
  }
  return status;
}

std::vector<size_t> CrashExplorer::chosen_points(
    const ExplorerOptions& options) const {
  const std::vector<Operation>& ops = log_.operations();
  // A point past the end is moved to the end: 99 in a run of 10 operations gives 10. A point asked
  // for by number is tried even after an open.
  if (options.only_point) return {std::min(options.point, ops.size())};
  std::vector<size_t> points;
  for (size_t k = 0; k <= ops.size(); ++k) {
    if (k == 0 || ops[k - 1].kind != OpKind::kOpen) points.push_back(k);
  }
  if (options.max_points == 0 || points.size() <= options.max_points) {
    return points;
  }
  // The end of the run always, the rest a seeded sample.
  const size_t end = points.back();
  points.pop_back();
  std::mt19937_64 random = generator(options.seed, ops.size(), 0);
  // A partial shuffle: each round swaps a point not yet taken into place i, so none is picked
  // twice. With 9 points left and a limit of 4, three rounds draw from 9, 8 and 7.
  for (size_t i = 0; i + 1 < options.max_points; ++i) {
    const size_t pick = i + static_cast<size_t>(random() % (points.size() - i));
    std::swap(points[i], points[pick]);
  }
  points.resize(options.max_points - 1);
  points.push_back(end);
  // explore() walks forward only and would miss a point listed out of order.
  std::sort(points.begin(), points.end());
  return points;
}

ExplorerResult CrashExplorer::explore(const ExplorerOptions& options,
                                      const CrashCheck& check) {
  const std::vector<Operation>& ops = log_.operations();
  ExplorerResult result;
  result.operations = ops.size();
  const std::vector<size_t> points = chosen_points(options);
  CrashModel model(before_);
  size_t next_point = 0;
  for (size_t k = 0; k <= ops.size() && next_point < points.size(); ++k) {
    if (k == points[next_point]) {
      ++next_point;
      ++result.points;
      const std::string after = k == 0 ? "the start"
                                       : "op " + std::to_string(k - 1) + ": " +
                                             describe(ops[k - 1], names_);
      std::vector<std::pair<std::string, CrashChoices>> states;
      const struct {
        const char* label;
        CrashChoices (*choose)(const CrashModel&);
      } fixed_states[] = {
          {"everything kept", all_kept},
          {"everything unsynced lost", all_lost},
          {"names kept, unsynced bytes lost", names_kept_bytes_lost},
          {"bytes kept, unsynced names lost", bytes_kept_names_lost},
      };
      for (const auto& fixed : fixed_states) {
        CrashChoices choices = fixed.choose(model);
        states.emplace_back(
            std::string(fixed.label) + ": " + describe(choices, model, names_),
            choices);
      }
      for (int i = 0; i < options.random_states; ++i) {
        std::mt19937_64 random =
            generator(options.seed, k, static_cast<size_t>(i));
        CrashChoices choices = random_choices(model, random);
        states.emplace_back("random mix " + std::to_string(i) + " of seed " +
                                std::to_string(options.seed) + ": " +
                                describe(choices, model, names_),
                            choices);
      }
      // A checker may judge a state by its point (what the run had done by
      // then), so a state is tried once at each point it turns up at.
      std::unordered_set<size_t> tried;
      for (const auto& [label, choices] : states) {
        const DiskImage image = model.crash_state(choices);
        // The fixed states come first, so a random mix equal to one of them is reported under the
        // fixed name.
        if (!tried.insert(image_key(image)).second) continue;
        ++result.states;
        write_image(image, roots_);
        // The state points at the local image, so a checker may use it only during the call.
        CrashState state{k, after, label, &image};
        std::string found;
        try {
          // Built inside the try, so a standard exception from setting up the Scenario is one more
          // failure and the other states still run.
          Scenario next(Scenario::Directories{roots_[0], roots_[1]});
          found = check(next, state);
        } catch (const std::exception& e) {
          found = std::string("the check ended with an exception: ") + e.what();
        }
        if (!found.empty()) {
          result.failures.push_back(
              "crash point " + std::to_string(k) + " of " +
              std::to_string(ops.size()) + ", after " + after + "; " + label +
              " (CRASH_EXPLORER_SEED=" + std::to_string(options.seed) +
              " CRASH_EXPLORER_POINT=" + std::to_string(k) + "): " + found);
        }
      }
    }
    // The model moves on only after the states of point k are done, because the choices and their
    // words fit it only as it stood then.
    if (k < ops.size()) model.apply(ops[k]);
  }
  return result;
}

}  // namespace test_support
