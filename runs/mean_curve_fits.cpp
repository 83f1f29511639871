#include "runs/mean_curve_fits.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>
#include <thread>

#include "estimators/fitting_state.h"
#include "estimators/michaelis_menten.h"
#include "estimators/saturation_fits.h"

namespace tavo {
namespace {

// The fits make no run of their own; the trace shows them as run -1.
constexpr std::int32_t kMeanCurveRun = -1;

void FitSampleCount(FittingState& state, std::span<const CountRecord> curve, FitRecord& fit,
                    const RunSettings& settings, std::int32_t q) {
  if (settings.CalcF3F5F6) {
    F3Fit(state, curve, fit, q, kMeanCurveRun);
    F5Fit(state, curve, fit, q, kMeanCurveRun);
    F6Fit(state, curve, fit, q, kMeanCurveRun);
  }
  MMm(curve, fit, q);
  MMFm(state, curve, fit, q, kMeanCurveRun);
}

// Calls work(q) for every q in [first, last) on up to `threads` threads,
// handing out the sample counts one by one (the later ones cost more, having
// more points). The calling thread works too, so a failure to start a thread
// only slows the job down.
template <class Work>
void ForEachSampleCount(std::int32_t first, std::int32_t last, unsigned threads, Work&& work) {
  std::atomic<std::int32_t> next{first};
  auto worker = [&] {
    for (std::int32_t q = next++; q < last; q = next++) work(q);
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(worker);
    } catch (const std::system_error&) {
      break;
    }
  }
  worker();
  for (std::thread& helper : helpers) helper.join();
}

unsigned FitThreads(std::int32_t fits) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return std::min<unsigned>(cores, static_cast<unsigned>(std::max(fits, 1)));
}

}  // namespace

void FitMeanCurve(const std::vector<CountRecord>& curve, std::vector<FitRecord>& fits,
                  const RunSettings& settings, DebugFile& debug) {
  const auto Q = static_cast<std::int32_t>(std::min(curve.size(), fits.size()));
  if (Q < 2) return;
  const bool tracing = debug.IsOpen();
  std::vector<std::string> traces(static_cast<std::size_t>(Q));
  ForEachSampleCount(1, Q, FitThreads(Q - 1), [&](std::int32_t q) {
    DebugFile trace;
    if (tracing) trace.OpenInMemory();
    FittingState state(trace);
    FitSampleCount(state, curve, fits[q], settings, q);
    if (tracing) traces[q] = trace.TakeText();
  });
  // In the order of q, as if the fits had been made one after the other.
  for (const std::string& text : traces)
    if (!text.empty()) DebugPrintf(debug, "%s", text.c_str());
}

}  // namespace tavo
