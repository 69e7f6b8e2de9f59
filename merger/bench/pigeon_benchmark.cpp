// An automatic run (/A /D, every correspondent named without a prompt) over
// generated mail, in process on a headless terminal. Reports messages per
// second and how much longer the run takes than cat copying the same bytes.
//
//   build/tests/pigeon_benchmark                 all sizes
//   build/tests/pigeon_benchmark --benchmark_filter=/20000/
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "merger/pigeon.h"
#include "testing/scenario.h"

namespace {

// A last name whose first four letters are the correspondent's own, so that
// each new correspondent's search for an earlier file finds nothing.
std::string last_name(int i) {
  std::string name = "K";
  for (int k = 0; k < 3; ++k, i /= 26) name += static_cast<char>('a' + i % 26);
  return name + "son";
}

std::string date_of(int k) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr",
                                        "May", "Jun", "Jul", "Aug",
                                        "Sep", "Oct", "Nov", "Dec"};
  int minute = k % 60, hour = k / 60 % 24, day = k / 1440 % 28 + 1,
      month = k / 40320 % 12;
  char text[32];
  std::snprintf(text, sizeof text, " %02d-%s-92 %02d:%02d", day, kMonths[month],
                hour, minute);
  return text;
}

std::string message(int k, int correspondent) {
  std::string text = "#: " + std::to_string(10000 + k) + " S1/Mail\r\n" +
                     date_of(k) + "\r\nSb: Report " + std::to_string(k) +
                     "\r\nFm: Pat " + last_name(correspondent) + " " +
                     std::to_string(70000 + correspondent) +
                     ",1\r\nTo: Martha Ellison 70000,100\r\n\r\n";
  for (int line = 0; line < 6; ++line) {
    text += "The figures for week " + std::to_string(line) +
            " are in the attached table; totals follow below.\r\n";
  }
  return text;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_AutomaticRun(benchmark::State& state) {
  const int messages = static_cast<int>(state.range(0));
  const int correspondents = static_cast<int>(state.range(1));
  std::string received, sent;
  for (int k = 0; k < messages; ++k) {
    (k % 2 ? sent : received) += message(k, (k * 7919) % correspondents);
  }
  double pigeon_s = 0, cat_s = 0;
  for (auto _ : state) {
    state.PauseTiming();
    test_support::Scenario s;
    s.dir().write_file("EASYPLEX.MSG", received);
    s.dir().write_file("EASYPLEX.SAV", sent);
    std::string copy = "cat '" + s.dir().path("EASYPLEX.MSG") + "' '" +
                       s.dir().path("EASYPLEX.SAV") + "' > '" +
                       s.dir().path("COPY") + "'";
    auto cat_start = std::chrono::steady_clock::now();
    if (std::system(copy.c_str()) != 0) state.SkipWithError("cat failed");
    cat_s += seconds_since(cat_start);
    state.ResumeTiming();

    auto start = std::chrono::steady_clock::now();
    int status = s.run([](platform::Host& host) {
      return merger::pigeon_run(host, {"/A", "/D"});
    });
    pigeon_s += seconds_since(start);
    if (status != 0) state.SkipWithError("pigeon did not end normally");
  }
  state.counters["msgs_per_s"] = benchmark::Counter(
      static_cast<double>(messages) * state.iterations() / pigeon_s);
  state.counters["x_cat"] = benchmark::Counter(pigeon_s / cat_s);
  state.SetBytesProcessed(static_cast<int64_t>(received.size() + sent.size()) *
                          state.iterations());
}

// Messages grow with correspondents, then messages alone grow.
BENCHMARK(BM_AutomaticRun)
    ->Args({500, 50})
    ->Args({5000, 500})
    ->Args({10000, 1000})
    ->Args({20000, 2000})
    ->Args({40000, 4000})
    ->Args({40000, 2000})
    ->Args({80000, 2000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
