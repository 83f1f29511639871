#include "runs/mean_curve_fits.h"

#include <algorithm>
#include <string>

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

}  // namespace

void FitMeanCurve(const std::vector<CountRecord>& curve, std::vector<FitRecord>& fits,
                  const RunSettings& settings, DebugFile& debug, WorkerPool& pool) {
  const auto Q = static_cast<std::int32_t>(std::min(curve.size(), fits.size()));
  if (Q < 2) return;
  const bool tracing = debug.IsOpen();
  std::vector<std::string> traces(static_cast<std::size_t>(Q));
  pool.ForEach(Q - 1, [&](std::int32_t i, std::int32_t) {
    const std::int32_t q = i + 1;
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

void FitMeanCurve(const std::vector<CountRecord>& curve, std::vector<FitRecord>& fits,
                  const RunSettings& settings, DebugFile& debug) {
  WorkerPool pool(0);
  FitMeanCurve(curve, fits, settings, debug, pool);
}

}  // namespace tavo
