// An automatic pigeon run (/A /D, every correspondent named without a
// prompt) over generated mail, against the least work that files the same
// mail (least_work_filer.h). Each iteration runs both on fresh copies of the
// mail, taking turns at going first, since the machine may be busy; the
// counters are medians over the iterations:
//   x_wall, x_cpu        pigeon's time over the filer's (wall clock, CPU)
//   us_cpu_msg           pigeon's CPU microseconds per message
//   filer_us_cpu_msg     the filer's
//   excess_us_cpu_msg    the difference: what pigeon does beyond the least
//                        work, which should not grow with the number of
//                        correspondents
//   us_sys_msg           the kernel's share of us_cpu_msg, and the filer's
//   filer_us_sys_msg     (getrusage: coarse, a guide only)
//   opens                the filer's opens of message files, pigeon's too
// The first iteration checks that both leave the same files with the same
// bytes.
//
//   build-rel/tests/pigeon_benchmark
//   build-rel/tests/pigeon_benchmark --benchmark_filter=/2000/
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "merger/bench/bench_mail.h"
#include "merger/bench/least_work_filer.h"
#include "merger/pigeon.h"
#include "platform/dos/clock.h"
#include "platform/dos/posix_file_system.h"
#include "platform/posix_state_store.h"
#include "platform/host.h"
#include "platform/pc/screen.h"
#include "platform/terminal/headless_terminal.h"
#include "testing/temp_dir.h"

namespace {

// Every written message gets a tick of its own, so the file that pigeon
// closes for a slot is the least recently written one, as the filer's is.
// The time is the program's own clock, asked as often as in a real run, so
// the screen is shown as often as on a real terminal and the clock costs
// what it costs there.
class TickPerCallClock : public dos::Clock {
 public:
  uint32_t ticks() override {
    real_.ticks();
    return ++ticks_;
  }
  uint64_t milliseconds() override { return real_.milliseconds(); }
  void sleep_ms(int) override {}

 private:
  dos::SteadyClock real_;
  uint32_t ticks_ = 0;
};

struct Times {
  double wall = 0;
  double cpu = 0;
  double system = 0;  // the part of cpu spent in the kernel
};

double cpu_seconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double system_seconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_stime.tv_usec) * 1e-6;
}

template <class F>
Times timed(F&& work) {
  double cpu_start = cpu_seconds();
  double system_start = system_seconds();
  auto start = std::chrono::steady_clock::now();
  work();
  return {
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count(),
      cpu_seconds() - cpu_start, system_seconds() - system_start};
}

void put_mail(const test_support::TempDir& dir, const bench::BenchMail& mail) {
  dir.write_file("EASYPLEX.MSG", mail.received);
  dir.write_file("EASYPLEX.SAV", mail.sent);
}

int run_pigeon(const test_support::TempDir& dir,
               const test_support::TempDir& state_dir, int max_files) {
  platform::Environment env;
  dos::PosixFileSystem files(dir.root(), "");
  TickPerCallClock clock;
  term::HeadlessTerminal terminal;
  pc::Screen screen(terminal, clock);
  std::ostringstream out, err;
  // pigeon keeps its run journal as it would for a user, so the comparison
  // counts the journal's cost too; the state folder is not beside the mail,
  // where it would count as one more file than the filer leaves.
  platform::PosixStateStore state(state_dir.root());
  platform::Host host{env, files, clock, screen, out, err, state};
  int status = -1;
  try {
    status = merger::pigeon_run(host,
                                {"/A", "/D", "/#" + std::to_string(max_files)});
  } catch (const platform::ProgramExit& e) {
    status = e.status();
  }
  screen.stop(screen.end_picture());
  return status;
}

// Empty when both directories hold the same files with the same bytes.
std::string difference(const test_support::TempDir& a,
                       const test_support::TempDir& b) {
  std::vector<std::string> names = a.list();
  if (names != b.list()) {
    return "different files: " + std::to_string(names.size()) + " and " +
           std::to_string(b.list().size());
  }
  for (const std::string& name : names) {
    if (a.read_file(name) != b.read_file(name))
      return "bytes differ in " + name;
  }
  return "";
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_AgainstLeastWork(benchmark::State& state) {
  const int messages = static_cast<int>(state.range(0));
  const int correspondents = static_cast<int>(state.range(1));
  const int max_files = static_cast<int>(state.range(2));
  const bench::BenchMail mail = bench::generate_mail(messages, correspondents);
  std::vector<double> x_wall, x_cpu, pigeon_cpu, filer_cpu, excess_cpu,
      pigeon_sys, filer_sys;
  bench::FilerCounts counts;
  bool first = true;
  for (auto _ : state) {
    test_support::TempDir pigeon_dir, filer_dir, state_dir;
    put_mail(pigeon_dir, mail);
    put_mail(filer_dir, mail);
    Times pigeon, filer;
    int status = 0;
    bool filed = true;
    auto run_filer = [&] {
      filer = timed([&] {
        filed = bench::file_least_work(filer_dir.root() + "/", max_files - 3,
                                       &counts);
      });
    };
    auto run_pigeon_timed = [&] {
      pigeon = timed([&] { status = run_pigeon(pigeon_dir, state_dir, max_files); });
    };
    if (x_wall.size() % 2 == 0) {
      run_filer();
      run_pigeon_timed();
    } else {
      run_pigeon_timed();
      run_filer();
    }
    state.SetIterationTime(pigeon.wall);
    if (status != 0 || !filed) {
      state.SkipWithError(status != 0 ? "pigeon did not end normally"
                                      : "the filer failed");
      return;
    }
    if (first) {
      first = false;
      std::string differs = difference(pigeon_dir, filer_dir);
      if (!differs.empty()) {
        state.SkipWithError(differs.c_str());
        return;
      }
    }
    x_wall.push_back(pigeon.wall / filer.wall);
    x_cpu.push_back(pigeon.cpu / filer.cpu);
    pigeon_cpu.push_back(pigeon.cpu * 1e6 / messages);
    filer_cpu.push_back(filer.cpu * 1e6 / messages);
    excess_cpu.push_back((pigeon.cpu - filer.cpu) * 1e6 / messages);
    pigeon_sys.push_back(pigeon.system * 1e6 / messages);
    filer_sys.push_back(filer.system * 1e6 / messages);
  }
  state.counters["x_wall"] = median(x_wall);
  state.counters["x_cpu"] = median(x_cpu);
  state.counters["us_cpu_msg"] = median(pigeon_cpu);
  state.counters["filer_us_cpu_msg"] = median(filer_cpu);
  state.counters["excess_us_cpu_msg"] = median(excess_cpu);
  state.counters["us_sys_msg"] = median(pigeon_sys);
  state.counters["filer_us_sys_msg"] = median(filer_sys);
  state.counters["opens"] = static_cast<double>(counts.opens);
}

// messages, correspondents, max_files (/#): the two workloads first, then
// the growing number of correspondents at /#10.
BENCHMARK(BM_AgainstLeastWork)
    ->Args({20000, 20, 30})
    ->Args({20000, 2000, 10})
    ->Args({20000, 200, 10})
    ->Args({20000, 8000, 10})
    ->Args({500, 50, 10})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
