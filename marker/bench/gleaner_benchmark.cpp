// One forum as gleaner handles it before and after the marking screens, in
// process on a headless terminal: its .QSN, .MSG and .GLN files read, every
// thread pre-marked and the nine groups collected; then the same with the
// forum's files written. Each runs on forums of 2,000 and 20,000 threads,
// and the end of the output sets the CPU time per thread of the two side by
// side (CPU time, so that other work on the machine moves the figures
// less; with repetitions, the median of each).
//
//   build/tests/gleaner_benchmark --benchmark_repetitions=5
//   build/tests/gleaner_benchmark --benchmark_filter=ReadAndGroup
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "marker/forum_files_writer.h"
#include "marker/groups.h"
#include "marker/history_file.h"
#include "marker/msg_reader.h"
#include "marker/premark.h"
#include "marker/qsn_reader.h"
#include "marker/qsn_text_fixture.h"
#include "marker/screen/marking_loop.h"
#include "testing/scenario.h"

namespace marker {
namespace {

// Messages to the user in every 50th thread.
std::string msg_file(int threads) {
  std::string text;
  for (int n = 0; n < threads; n += 50) text += generated_message_to_you(n);
  return text;
}

// One pre-marked section and as many history lines as are read, read and
// bypassed threads spread over the forum.
std::string gln_file(int threads) {
  std::string text = "S 3\r\n";
  for (int line = 1; line < kMaxGroupThreads; ++line) {
    const int n =
        static_cast<int>(static_cast<long>(line) * threads / kMaxGroupThreads);
    text += (line % 2 ? "R" : " ") + generated_key(n) + "\r\n";
  }
  return text;
}

// A data directory with one forum of the given size and a Gleaner on it
// whose catalogue and keyword preferences are in place.
struct Forum {
  explicit Forum(int threads) {
    s.dir().write_file("FORUM.QSN", generated_qsn(threads));
    s.dir().write_file("FORUM.MSG", msg_file(threads));
    s.dir().write_file("FORUM.GLN", gln_file(threads));
    build_catalogue(g);
    g.prefs.wanted_words = {"modem", "memory"};
    g.prefs.unwanted_words = {"printer"};
  }

  // The steps of a forum start from the .QSN file to the pre-marks, then
  // every shown group collected as the marking screen does, each thread
  // given its group's default mark. The number of threads collected.
  int read_and_group() {
    g.forum = ForumData{};
    g.forum.name = "FORUM";
    g.forum.qsn_path = "FORUM.QSN";
    g.forum.msg_path = "FORUM.MSG";
    g.forum.history_path = "FORUM.GLN";
    g.forum.mark_path = "FORUM.MRK";
    TextFileReader qsn(s.host().files, g.forum.qsn_path);
    if (!read_qsn(g, qsn)) return 0;
    read_msg_file(g);
    read_history(g);
    premark_threads(g);
    int collected = 0;
    for (int n = 0; n < kShownGroups; ++n) {
      collect_group(g, kTagGroups[n].tag, kTagGroups[n].default_mark);
      collected += g.mark.group_size;
    }
    give_default_marks(g.forum.threads);
    return collected;
  }

  // The files of the forum as read_and_group left it; the history goes to
  // a file of its own, so that the next round reads the same one.
  void write() {
    g.forum.history_path = "WRITTEN.GLN";
    write_forum_files(g, false);
  }

  test_support::Scenario s;
  Gleaner g{s.host()};
};

void count_threads(benchmark::State& state) {
  state.counters["threads"] = static_cast<double>(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadAndGroup(benchmark::State& state) {
  Forum forum(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(forum.read_and_group());
  if (forum.g.forum.thread_count != state.range(0))
    state.SkipWithError("the forum was not read whole");
  count_threads(state);
}

void BM_ReadGroupAndWrite(benchmark::State& state) {
  Forum forum(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(forum.read_and_group());
    forum.write();
  }
  if (!forum.s.dir().exists("FORUM.MRK"))
    state.SkipWithError("no mark file was written");
  count_threads(state);
}

BENCHMARK(BM_ReadAndGroup)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGroupAndWrite)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

// The console report, then per benchmark the CPU time per thread at each
// size (the median over the repetitions) and the ratio of the largest
// size's to the smallest's.
class PerThreadReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto threads = run.counters.find("threads");
      if (run.error_occurred || run.run_type != Run::RT_Iteration ||
          threads == run.counters.end())
        continue;
      const double ns = run.GetAdjustedCPUTime() * 1e9 /
                        benchmark::GetTimeUnitMultiplier(run.time_unit);
      per_thread_[run.run_name.function_name]
                 [static_cast<int>(threads->second.value)]
                     .push_back(ns / threads->second.value);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nCPU time per thread (ns), larger forum against smaller:\n");
    for (auto& [name, by_size] : per_thread_) {
      std::printf("%-24s", name.c_str());
      std::vector<double> medians;
      for (auto& [threads, times] : by_size) {
        std::sort(times.begin(), times.end());
        medians.push_back(times[times.size() / 2]);
        std::printf("  %6d: %8.1f", threads, medians.back());
      }
      if (medians.size() > 1)
        std::printf("  ratio %.2f", medians.back() / medians.front());
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, std::map<int, std::vector<double>>> per_thread_;
};

}  // namespace
}  // namespace marker

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  marker::PerThreadReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
