// Puts, finds and walks on tables of 32 buckets.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "table/table.h"

namespace {

// The number before the comma repeats after 9000 keys, but the index after it keeps every key
// distinct: 1 gives "70001,1" and 9001 gives "70001,9001".
std::vector<std::string> keys(long n) {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(n));
  char text[48];
  for (long i = 0; i < n; ++i) {
    std::snprintf(text, sizeof text, "%ld,%ld", 70000 + i % 9000, i);
    out.emplace_back(text);
  }
  return out;
}

// The size hint 0 gives 32 buckets whatever the key count, so chains average about 31 entries for
// 1000 keys and 3125 for 100000. The caller must destroy the table.
tbl_handle filled_table(const std::vector<std::string>& names) {
  tbl_handle t = tbl_create(0, 1, kTblText, 1, kTblInt32);
  int32_t n = 0;
  for (const std::string& k : names) tbl_put(t, k.c_str(), n++);
  return t;
}

void BM_Put(benchmark::State& state) {
  auto names = keys(state.range(0));
  for (auto _ : state) {
    tbl_handle t = filled_table(names);
    // Destruction is kept out of the timing; creating the table and filling it are both timed.
    state.PauseTiming();
    tbl_destroy(t);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Find(benchmark::State& state) {
  auto names = keys(state.range(0));
  tbl_handle t = filled_table(names);
  for (auto _ : state) {
    for (const std::string& k : names) {
      benchmark::DoNotOptimize(tbl_find_value(t, k.c_str()));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  tbl_destroy(t);
}

void BM_Walk(benchmark::State& state) {
  auto names = keys(state.range(0));
  tbl_handle t = filled_table(names);
  for (auto _ : state) {
    // Running off the end makes tbl_next drop the position array, so this call builds it again in
    // each iteration and that cost is part of the measured walk.
    tbl_rewind(t);
    while (tbl_next(t)) benchmark::DoNotOptimize(tbl_cur_value(t));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  tbl_destroy(t);
}

void BM_Sort(benchmark::State& state) {
  auto names = keys(state.range(0));
  tbl_handle t = filled_table(names);
  for (auto _ : state) {
    // Rebuilding restores bucket order; without it, later iterations would sort an array that is
    // already sorted. The rebuild is timed too.
    tbl_build_array(t);
    tbl_sort(t, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  tbl_destroy(t);
}

}  // namespace

BENCHMARK(BM_Put)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Find)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
