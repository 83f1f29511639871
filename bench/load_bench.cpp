// Loading time of a large matrix file (samples x species of small counts),
// the whole LoadFromPath path: reading, totals and working arrays.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/input_file.h"

namespace {

std::string WriteMatrix(int samples, int species) {
  const auto path =
      std::filesystem::temp_directory_path() /
      ("tavo_load_bench_" + std::to_string(samples) + "x" + std::to_string(species) + ".prn");
  std::FILE* f = std::fopen(path.c_str(), "w");
  // The header line gives species before samples, the reverse of this function's parameter order.
  std::fprintf(f, "bench\n%d %d\n", species, samples);
  for (int q = 0; q < samples; ++q) {
    // Counts cycle through 0 to 10 with no random generator, so each run loads identical data:
    // sample 1, species 2 gives (7 + 26) % 11 = 0.
    for (int s = 0; s < species; ++s) std::fprintf(f, "%d ", (q * 7 + s * 13) % 11);
    std::fputc('\n', f);
  }
  std::fclose(f);
  return path.string();
}

void BM_LoadMatrix(benchmark::State& state) {
  const int samples = static_cast<int>(state.range(0));
  const int species = static_cast<int>(state.range(1));
  // The file is written once, before the timed loop, so the cost of making it stays out of the
  // figures.
  const std::string path = WriteMatrix(samples, species);
  const auto debugPath = std::filesystem::temp_directory_path() / "tavo_load_bench.dbg";
  tavo::MessageLog log;
  for (auto _ : state) {
    if (!tavo::LoadDataSet(path, {}, log)) state.SkipWithError("load");
  }
  // An item is one matrix cell, so the reported rate is cells per second: 1000 x 1000 counts
  // 1,000,000 per iteration.
  state.SetItemsProcessed(state.iterations() * samples * species);
  std::filesystem::remove(path);
  std::filesystem::remove(debugPath);
}
BENCHMARK(BM_LoadMatrix)->Args({100, 100})->Args({1000, 1000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
