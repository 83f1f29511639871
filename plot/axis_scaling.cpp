#include "plot/axis_scaling.h"

#include "core/formatted_text.h"

#include <cmath>

#include "tavo/message_log.h"

namespace tavo {

double ArrayMin(const double* values, std::size_t n) {
  double lowest = kArrayMinStart;
  for (std::size_t i = 0; i < n; ++i)
    if (values[i] < lowest) lowest = values[i];
  return lowest;
}

double ArrayMax(const double* values, std::size_t n) {
  double highest = kArrayMaxStart;
  for (std::size_t i = 0; i < n; ++i)
    if (values[i] > highest) highest = values[i];
  return highest;
}

namespace {

// The floored remainder: how far a lies above the multiple of step below it.
double FlooredRemainder(double a, double step) { return a - std::floor(a / step) * step; }

}  // namespace

void NiceRange(double& lo, double& hi, double& step) {
  // A range that is not positive and finite would loop forever below; the
  // callers guarantee one, this keeps a bad call from hanging the program.
  if (!(hi - lo > 0.0) || !std::isfinite(hi - lo)) {
    step = 1.0;
    return;
  }
  int e = 0;
  while (hi - lo >= 10.0) {
    hi /= 10.0;
    lo /= 10.0;
    ++e;
  }
  while (hi - lo < 1.0) {
    hi *= 10.0;
    lo *= 10.0;
    --e;
  }
  const double d = hi - lo;
  step = d < 2.0 ? 0.2 : d < 5.0 ? 0.5 : 1.0;
  lo -= FlooredRemainder(lo, step);
  hi = FlooredRemainder(hi, step) > 0.0 ? (std::floor(hi / step) + 1.0) * step
                                        : std::floor(hi / step) * step;
  const double scale = std::pow(10.0, e);
  lo *= scale;
  hi *= scale;
  step *= scale;
}

int AxisDecimals(double range) {
  if (range >= 10.0) return 0;
  if (!(range > 0.0)) return 0;  // no logarithm; only a broken SetRanges gets here
  return 1 - static_cast<int>(std::floor(std::log10(range)));
}

std::vector<double> TickValues(double lo, double hi, double step) {
  // Guards against a step that cannot advance the value (not positive, or
  // lost against a huge bound after SetRanges without AutoScale), which
  // would otherwise never end the loop.
  constexpr std::size_t kMaxTicks = 1000;
  std::vector<double> ticks;
  if (!(step > 0.0) || !std::isfinite(lo) || !std::isfinite(hi)) return ticks;
  for (double v = lo; v <= hi && ticks.size() < kMaxTicks; v += step) {
    ticks.push_back(v);
    if (v + step == v) break;
  }
  return ticks;
}

std::string TickLabel(double value, int decimals) { return FormatString("%.*f", decimals, value); }

}  // namespace tavo
