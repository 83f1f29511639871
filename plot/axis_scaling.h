#pragma once
// Axis arithmetic of the plot: tidy bounds and tick steps, label decimals,
// and the tick values themselves. Pure functions of numbers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavo {

// Which axes FitRangesToData forces to contain zero.
enum ZeroMode : std::int32_t { kZeroY = 17, kZeroX = 18, kZeroBoth = 19 };

inline constexpr double kArrayMinStart = 1.7e308;
inline constexpr double kArrayMaxStart = -1.7e308;
inline constexpr double kTinyRange = 1e-307;

// Plain scans; an empty array gives the start values 1.7e308 and -1.7e308.
double ArrayMin(const double* values, std::size_t n);
double ArrayMax(const double* values, std::size_t n);

// Rounds lo and hi outward to multiples of a step of 1, 2 or 5 times a power
// of ten, chosen so that the unrounded range spans about 4 to 10 steps.
// Needs hi - lo positive and finite.
void NiceRange(double& lo, double& hi, double& step);

// Digits after the point of tick labels on an axis of the given range:
// none from 10 up, one from 1, two from 0.1, and so on.
int AxisDecimals(double range);

// Tick values from lo by repeated addition of step while not above hi, as the
// axis labels them (a tick that should land on hi may be lost to rounding).
std::vector<double> TickValues(double lo, double hi, double step);

// The text of a tick label: "%.*lf" with the axis decimals.
std::string TickLabel(double value, int decimals);

}  // namespace tavo
