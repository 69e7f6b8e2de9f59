// An automatic pigeon run (/A /D, every correspondent named without a
// prompt) over generated mail, against the least work that files the same
// mail (least_work_filer.h). Line 14 of PARAMS.CIS names the mail's
// directory, as a DOS path on a mapped drive (C:\MAIL\) or as a host path
// (the directory's own absolute path, which pigeon upper-cases): the last
// argument of a row, 0 or 1. Each iteration runs pigeon and the filer twice
// over, once with an fsync of each file and once with one syncfs at the end,
// on fresh copies of the mail, in an order that turns each time, since the
// machine may be busy; the counters are medians over the iterations:
//   x_wall, x_cpu        pigeon's time over the fsync-per-file filer's
//                        (wall clock, CPU): what a careful filer costs
//   x_floor_wall         pigeon's wall clock over the one-syncfs filer's:
//                        the floor of this disk
//   us_cpu_msg           pigeon's CPU microseconds per message
//   filer_us_cpu_msg     the fsync-per-file filer's
//   excess_us_cpu_msg    the difference: what pigeon does beyond the least
//                        work, which should not grow with the number of
//                        correspondents
//   us_sys_msg           the kernel's share of us_cpu_msg, and the filer's
//   filer_us_sys_msg     (getrusage: coarse, a guide only)
//   opens                the filer's opens of message files, pigeon's too
// The first iteration checks that both leave the same files with the same
// bytes. BM_HostPathAgainstDosPath runs pigeon with both forms of line 14
// side by side.
//
//   build-rel/tests/pigeon_benchmark
//   build-rel/tests/pigeon_benchmark --benchmark_filter=/2000/
#include <benchmark/benchmark.h>
#include <dirent.h>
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
#include "platform/host.h"
#include "platform/pc/screen.h"
#include "platform/posix_state_store.h"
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

// A copy of the mail in the folder MAIL of a fresh directory, which stands
// for the root of drive C when line 14 is a DOS path.
class MailDir {
 public:
  explicit MailDir(const bench::BenchMail& mail) {
    top_.make_dir(kFolder);
    top_.write_file(in_folder("EASYPLEX.MSG"), mail.received);
    top_.write_file(in_folder("EASYPLEX.SAV"), mail.sent);
  }
  const std::string& drive_root() const { return top_.root(); }
  // The host directory of the mail, ending in "/".
  std::string host_dir() const { return top_.path(kFolder) + "/"; }
  // The names in the mail's folder, sorted.
  std::vector<std::string> list() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(host_dir().c_str())) {
      while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string read_file(const std::string& name) const {
    return top_.read_file(in_folder(name));
  }

 private:
  static constexpr char kFolder[] = "MAIL";
  static std::string in_folder(const std::string& name) {
    return std::string(kFolder) + "/" + name;
  }
  test_support::TempDir top_;
};

// How line 14 of PARAMS.CIS names the mail's directory.
enum class PathForm { kDos = 0, kHost = 1 };

// pigeon's current directory holds PARAMS.CIS and nothing else; the mail
// lies in a directory of its own, as a user's EasyPlex directory does.
int run_pigeon(const MailDir& mail_dir, PathForm form,
               const test_support::TempDir& state_dir, int max_files) {
  test_support::TempDir home;
  std::vector<std::string> params(14);
  std::string drives;
  if (form == PathForm::kDos) {
    params[13] = "C:\\MAIL\\";
    drives = "C=" + mail_dir.drive_root();
  } else {
    params[13] = mail_dir.host_dir();
  }
  home.write_params_cis(params);
  platform::Environment env;
  dos::PosixFileSystem files(home.root(), drives);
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
std::string difference(const MailDir& a, const MailDir& b) {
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

// One run of pigeon and one of each filer on fresh copies of the mail, in
// the order that `turn` picks; error is empty when all ended normally (and,
// when asked, pigeon and the fsync-per-file filer left the same files with
// the same bytes).
struct Round {
  Times pigeon, filer, floor;
  std::string error;
};

Round run_round(const bench::BenchMail& mail, PathForm form, int max_files,
                int turn, bool compare, bench::FilerCounts* counts) {
  MailDir pigeon_dir(mail), filer_dir(mail), floor_dir(mail);
  test_support::TempDir state_dir;
  Round round;
  int status = 0;
  bool filed = true;
  bench::FilerCounts floor_counts;
  auto run_filer = [&] {
    round.filer = timed([&] {
      filed = bench::file_least_work(filer_dir.host_dir(), max_files - 3,
                                     bench::FilerSync::kEachFile, counts) &&
              filed;
    });
  };
  auto run_floor = [&] {
    round.floor = timed([&] {
      filed =
          bench::file_least_work(floor_dir.host_dir(), max_files - 3,
                                 bench::FilerSync::kOneSyncfs, &floor_counts) &&
          filed;
    });
  };
  auto run_pigeon_timed = [&] {
    round.pigeon = timed(
        [&] { status = run_pigeon(pigeon_dir, form, state_dir, max_files); });
  };
  switch (turn % 3) {
    case 0:
      run_filer();
      run_pigeon_timed();
      run_floor();
      break;
    case 1:
      run_pigeon_timed();
      run_floor();
      run_filer();
      break;
    default:
      run_floor();
      run_filer();
      run_pigeon_timed();
      break;
  }
  if (status != 0) {
    round.error = "pigeon did not end normally";
  } else if (!filed) {
    round.error = "the filer failed";
  } else if (compare) {
    round.error = difference(pigeon_dir, filer_dir);
  }
  return round;
}

void BM_AgainstLeastWork(benchmark::State& state) {
  const int messages = static_cast<int>(state.range(0));
  const int correspondents = static_cast<int>(state.range(1));
  const int max_files = static_cast<int>(state.range(2));
  const PathForm form = static_cast<PathForm>(state.range(3));
  const bench::BenchMail mail = bench::generate_mail(messages, correspondents);
  std::vector<double> x_wall, x_cpu, x_floor, pigeon_cpu, filer_cpu, excess_cpu,
      pigeon_sys, filer_sys;
  bench::FilerCounts counts;
  for (auto _ : state) {
    const int turn = static_cast<int>(x_wall.size());
    Round round = run_round(mail, form, max_files, turn, turn == 0, &counts);
    state.SetIterationTime(round.pigeon.wall);
    if (!round.error.empty()) {
      state.SkipWithError(round.error.c_str());
      return;
    }
    const Times& pigeon = round.pigeon;
    const Times& filer = round.filer;
    x_wall.push_back(pigeon.wall / filer.wall);
    x_cpu.push_back(pigeon.cpu / filer.cpu);
    x_floor.push_back(pigeon.wall / round.floor.wall);
    pigeon_cpu.push_back(pigeon.cpu * 1e6 / messages);
    filer_cpu.push_back(filer.cpu * 1e6 / messages);
    excess_cpu.push_back((pigeon.cpu - filer.cpu) * 1e6 / messages);
    pigeon_sys.push_back(pigeon.system * 1e6 / messages);
    filer_sys.push_back(filer.system * 1e6 / messages);
  }
  state.counters["x_wall"] = median(x_wall);
  state.counters["x_cpu"] = median(x_cpu);
  state.counters["x_floor_wall"] = median(x_floor);
  state.counters["us_cpu_msg"] = median(pigeon_cpu);
  state.counters["filer_us_cpu_msg"] = median(filer_cpu);
  state.counters["excess_us_cpu_msg"] = median(excess_cpu);
  state.counters["us_sys_msg"] = median(pigeon_sys);
  state.counters["filer_us_sys_msg"] = median(filer_sys);
  state.counters["opens"] = static_cast<double>(counts.opens);
}

// pigeon with line 14 a host path against pigeon with it a DOS path, side by
// side on the same mail, in an order that turns each time:
//   host_over_dos_wall, host_over_dos_cpu   the host path's time over the
//                                           DOS path's (1.0: the same cost)
void BM_HostPathAgainstDosPath(benchmark::State& state) {
  const int messages = static_cast<int>(state.range(0));
  const int correspondents = static_cast<int>(state.range(1));
  const int max_files = static_cast<int>(state.range(2));
  const bench::BenchMail mail = bench::generate_mail(messages, correspondents);
  std::vector<double> wall, cpu;
  for (auto _ : state) {
    Times times[2];
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
      const PathForm form =
          (i + wall.size()) % 2 == 0 ? PathForm::kDos : PathForm::kHost;
      MailDir mail_dir(mail);
      test_support::TempDir state_dir;
      times[static_cast<int>(form)] = timed([&] {
        ok = run_pigeon(mail_dir, form, state_dir, max_files) == 0 && ok;
      });
    }
    if (!ok) {
      state.SkipWithError("pigeon did not end normally");
      return;
    }
    const Times& dos_path = times[static_cast<int>(PathForm::kDos)];
    const Times& host_path = times[static_cast<int>(PathForm::kHost)];
    state.SetIterationTime(host_path.wall);
    wall.push_back(host_path.wall / dos_path.wall);
    cpu.push_back(host_path.cpu / dos_path.cpu);
  }
  state.counters["host_over_dos_wall"] = median(wall);
  state.counters["host_over_dos_cpu"] = median(cpu);
}

// CPU per message as the number of correspondents grows with everything
// else held: ten messages per correspondent, so that the share of messages
// from a correspondent met for the first time (a file to name and create)
// and the share of files synced at the end are the same at every size.
// Each iteration runs every size in turn; the counters are medians:
//   us_cpu_msg_N, excess_us_cpu_msg_N   pigeon's CPU per message at N
//                                       correspondents, and its excess
//                                       over the filer's
//   flat_cpu_N, flat_excess_N           those at N over those at the
//                                       smallest size (1.0 is flat)
void BM_FlatInCorrespondents(benchmark::State& state) {
  constexpr int kMessagesEach = 10;
  constexpr int kMaxFiles = 10;
  const std::vector<int> sizes = {200, 2000, 8000};
  std::vector<bench::BenchMail> mail;
  for (int n : sizes)
    mail.push_back(bench::generate_mail(n * kMessagesEach, n));
  std::vector<std::vector<double>> cpu(sizes.size()), excess(sizes.size()),
      flat_cpu(sizes.size()), flat_excess(sizes.size());
  bench::FilerCounts counts;
  int rounds = 0;
  for (auto _ : state) {
    double wall = 0;
    std::vector<double> cpu_now, excess_now;
    for (size_t i = 0; i < sizes.size(); ++i) {
      Round round = run_round(mail[i], PathForm::kDos, kMaxFiles, rounds,
                              rounds == 0, &counts);
      if (!round.error.empty()) {
        state.SkipWithError(round.error.c_str());
        return;
      }
      const double messages = sizes[i] * kMessagesEach;
      wall += round.pigeon.wall;
      cpu_now.push_back(round.pigeon.cpu * 1e6 / messages);
      excess_now.push_back((round.pigeon.cpu - round.filer.cpu) * 1e6 /
                           messages);
    }
    state.SetIterationTime(wall);
    for (size_t i = 0; i < sizes.size(); ++i) {
      cpu[i].push_back(cpu_now[i]);
      excess[i].push_back(excess_now[i]);
      flat_cpu[i].push_back(cpu_now[i] / cpu_now[0]);
      flat_excess[i].push_back(excess_now[i] / excess_now[0]);
    }
    ++rounds;
  }
  for (size_t i = 0; i < sizes.size(); ++i) {
    const std::string n = std::to_string(sizes[i]);
    state.counters["us_cpu_msg_" + n] = median(cpu[i]);
    state.counters["excess_us_cpu_msg_" + n] = median(excess[i]);
    if (i > 0) {
      state.counters["flat_cpu_" + n] = median(flat_cpu[i]);
      state.counters["flat_excess_" + n] = median(flat_excess[i]);
    }
  }
}

// messages, correspondents, max_files (/#), path form of line 14: the
// three workloads with both forms first, then the growing number of
// correspondents at /#10.
BENCHMARK(BM_AgainstLeastWork)
    ->Args({20000, 20, 30, 0})
    ->Args({20000, 20, 30, 1})
    ->Args({20000, 2000, 10, 0})
    ->Args({20000, 2000, 10, 1})
    ->Args({20000, 8000, 10, 0})
    ->Args({20000, 8000, 10, 1})
    ->Args({20000, 200, 10, 0})
    ->Args({500, 50, 10, 0})
    ->Args({2000, 200, 10, 0})
    ->Args({80000, 8000, 10, 0})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

BENCHMARK(BM_HostPathAgainstDosPath)
    ->Args({20000, 20, 30})
    ->Args({20000, 2000, 10})
    ->Args({20000, 8000, 10})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

BENCHMARK(BM_FlatInCorrespondents)
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
