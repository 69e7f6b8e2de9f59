// What the run journal costs an automatic run (/A /D): the same mail filed
// with the journal and without it (a host without a state folder), in
// process on a headless terminal. journal_cost is the ratio of the two
// times; 1.10 would be a tenth more.
//
//   build/tests/journal_benchmark
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "merger/pigeon.h"
#include "testing/scenario.h"

namespace {

// Mail of `messages` messages from `correspondents` correspondents, each
// with a surname of its own, half of it received and half sent.
void make_mail(int messages, int correspondents, std::string* received,
               std::string* sent) {
  char head[256];
  for (int k = 0; k < messages; ++k) {
    int who = k * 7919 % correspondents;
    std::snprintf(head, sizeof head,
                  "#: %d S1/Mail\r\n %02d-Mar-92 %02d:%02d\r\nSb: Note %d\r\n"
                  "Fm: Lee Q%c%c%c 6%04d,1\r\nTo: Martha Ellison 70000,100"
                  "\r\n\r\n",
                  20000 + k, k / 1440 % 28 + 1, k / 60 % 24, k % 60, k,
                  'a' + who % 26, 'a' + who / 26 % 26, 'a' + who / 676 % 26,
                  who);
    std::string& file = k % 2 ? *sent : *received;
    file += head;
    for (int line = 0; line < 6; ++line) {
      file += "A line of the note, long enough to be a line of mail.\r\n";
    }
  }
}

struct Times {
  double real = 0;
  double cpu = 0;  // of the process, user and system
};

Times timed_run(const std::string& received, const std::string& sent,
                bool journal, bool* ok) {
  test_support::Scenario s;
  s.dir().write_file("EASYPLEX.MSG", received);
  s.dir().write_file("EASYPLEX.SAV", sent);
  platform::PosixStateStore no_state_folder("");
  auto start = std::chrono::steady_clock::now();
  std::clock_t cpu_start = std::clock();
  int status = s.run([&](platform::Host& h) {
    platform::Host host{h.env,
                        h.files,
                        h.clock,
                        h.screen,
                        h.out,
                        h.err,
                        journal ? h.state : no_state_folder};
    return merger::pigeon_run(host, {"/A", "/D"});
  });
  *ok = *ok && status == 0;
  double real =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  return {real, static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC};
}

void BM_JournalCost(benchmark::State& state) {
  std::string received, sent;
  make_mail(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            &received, &sent);
  Times with, without;
  bool ok = true;
  bool journal_first = false;
  for (auto _ : state) {
    // Alternating keeps a drift of the machine's speed out of the ratio,
    // and switching the order each time keeps out what one run leaves the
    // next (the file system finds room for new files more slowly right
    // after many were deleted).
    journal_first = !journal_first;
    for (bool journal : {journal_first, !journal_first}) {
      Times t = timed_run(received, sent, journal, &ok);
      Times& sum = journal ? with : without;
      sum.real += t.real;
      sum.cpu += t.cpu;
    }
  }
  if (!ok) state.SkipWithError("pigeon did not end normally");
  // On a busy machine the processor time is the steadier figure.
  state.counters["journal_cost"] = benchmark::Counter(with.real / without.real);
  state.counters["journal_cpu_cost"] =
      benchmark::Counter(with.cpu / without.cpu);
  state.counters["with_ms"] =
      benchmark::Counter(1000 * with.real / state.iterations());
  state.counters["without_ms"] =
      benchmark::Counter(1000 * without.real / state.iterations());
}

BENCHMARK(BM_JournalCost)
    ->Args({20000, 20})
    ->Args({20000, 2000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
