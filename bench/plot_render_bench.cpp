// Drawing the plot: a full redraw of a results display (20 curves of 200
// points with their legend) into the main window's plot image, the work of
// every resize; and the Jaccard counts of 400 species over 100 samples.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>

#include "core/formatted_text.h"
#include "estimators/histogram_bins.h"
#include "estimators/jaccard.h"
#include "plot/jaccard_display.h"
#include "plot/plot.h"
#include "plot/plot_export.h"

namespace tavo {
namespace {

void BM_RedrawResults(benchmark::State& state) {
  Plot plot(kDefaultPlotWidth, kDefaultPlotHeight);
  std::vector<double> x;
  for (int q = 1; q <= 200; ++q) x.push_back(q);
  for (int c = 0; c < 20; ++c) {
    std::vector<double> y;
    for (double q : x) y.push_back((40.0 + c) * q / (q + 10.0 + c));
    plot.AddCurve(x, y, FormatString("Curve%d\t%.2f", c, y.back()), c % 2 ? 0x400 : 0,
                  Colour{static_cast<std::uint8_t>(12 * c), 128, 255}, true);
  }
  plot.ShowLegend();
  for (auto _ : state) plot.Redraw();
}
BENCHMARK(BM_RedrawResults)->Unit(benchmark::kMillisecond);

void BM_JaccardCounts(benchmark::State& state) {
  const int species = 400, samples = 100;
  Table table(samples, std::vector<std::int32_t>(species));
  for (int q = 0; q < samples; ++q)
    for (int i = 0; i < species; ++i) table[q][i] = (q * 7 + i * 13) % 5 == 0 ? 0 : (q + i) % 9;
  for (auto _ : state) {
    JaccardMatrices jm;
    AllocateJaccard(jm, samples, species);
    ComputeJaccard(jm, table);
    benchmark::DoNotOptimize(JaccardClassCounts(jm, false));
  }
}
BENCHMARK(BM_JaccardCounts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavo

int main(int argc, char** argv) {
  static char platform_option[] = "-platform";
  static char platform[] = "offscreen";
  int app_argc = 3;
  char* app_argv[] = {argv[0], platform_option, platform, nullptr};
  QGuiApplication app(app_argc, app_argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
