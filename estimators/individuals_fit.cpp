/*
 * Copies the curve's points into x and y, runs FitCurve from the model's own start, and stores the
 * outcome through member pointers.
 */
#include "estimators/individuals_fit.h"

#include <new>

namespace tavo {

void FitToIndividuals(const IndividualsModel& m, FittingState& state,
                      std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
                      std::int32_t run) {
  // The curve must hold at least q + 1 records: q = 4 reads curve[0] to curve[4].
  const auto n = static_cast<std::size_t>(q) + 1;
  try {
    std::vector<double> x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = curve[i].Inds;
      y[i] = curve[i].Sobs;
    }
    std::vector<double> params = m.start(x[n - 1], y[n - 1]);
    DebugPrintf(state.debug, "%s:Run %d, %d QUADS:\n", m.name, run, static_cast<int>(n));
    if (FitCurve(state, m.model, x, y, params, m.maxIter)) {
      // Slots pair with parameters by position, so start must return at least slots.size() values.
      for (std::size_t i = 0; i < m.slots.size(); ++i) fit.*m.slots[i] = params[i];
      return;
    }
  } catch (const std::bad_alloc&) {
    // Fails the fit, not the Run.
  }
  // Both a false FitCurve and a caught bad_alloc arrive here, so slots must not be empty.
  fit.*m.slots[0] = -1.0;
}

}  // namespace tavo
