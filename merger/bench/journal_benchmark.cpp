// What the run journal costs an automatic run (/A /D): the same mail filed
// with the journal and without it (a host without a state folder), in
// process on a headless terminal. journal_cost is the ratio of the two
// times; 1.10 would be a tenth more.
//
//   build/tests/journal_benchmark
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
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

double timed_run(const std::string& received, const std::string& sent,
                 bool journal, bool* ok) {
  test_support::Scenario s;
  s.dir().write_file("EASYPLEX.MSG", received);
  s.dir().write_file("EASYPLEX.SAV", sent);
  platform::PosixStateStore no_state_folder("", s.dir().root(), "");
  auto start = std::chrono::steady_clock::now();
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
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_JournalCost(benchmark::State& state) {
  std::string received, sent;
  make_mail(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            &received, &sent);
  double with = 0, without = 0;
  bool ok = true;
  for (auto _ : state) {
    // Alternating keeps a drift of the machine's speed out of the ratio.
    without += timed_run(received, sent, false, &ok);
    with += timed_run(received, sent, true, &ok);
  }
  if (!ok) state.SkipWithError("pigeon did not end normally");
  state.counters["journal_cost"] = benchmark::Counter(with / without);
  state.counters["with_ms"] =
      benchmark::Counter(1000 * with / state.iterations());
  state.counters["without_ms"] =
      benchmark::Counter(1000 * without / state.iterations());
}

BENCHMARK(BM_JournalCost)
    ->Args({20000, 20})
    ->Args({20000, 2000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
