/*
 * Flattens the per-run results into CSV rows by gathering, for one sample count and one estimator
 * at a time, the values of the runs into a buffer and summarising them. Rows are grouped by sample
 * count, with Sobs ahead of the other estimators. At least one run is needed, since the quantiles
 * index into the values.
 */
#include "runs/curve_csv.h"

#include <algorithm>
#include <cmath>

#include "core/csv_number.h"
#include "core/report_file.h"
#include "estimators/descriptive_statistics.h"
#include "runs/out_file.h"

namespace tavo {
namespace {

// Takes values by copy because the quantiles sort them in place.
std::string Row(std::int32_t samples, const char* estimator, std::vector<double> values) {
  const double mean = Mean(values);
  const double variance = values.size() > 1 ? SampleVariance(values, mean) : 0.0;
  const double low = Type7Quantile(values, 0.025);
  const double high = Type7Quantile(values, 0.975);
  return std::to_string(samples) + "," + estimator + "," + CsvNumber(mean) + "," +
         CsvNumber(variance) + "," + CsvNumber(std::sqrt(variance)) + "," + CsvNumber(low) + "," +
         CsvNumber(high) + "\n";
}

}  // namespace

// values must not be empty and p lies in 0 to 1. With 5 values and p = 0.025, h = 0.1, so the
// result is a tenth of the way from the smallest value to the next.
double Type7Quantile(std::vector<double>& values, double p) {
  SortAscending(values);
  const double h = static_cast<double>(values.size() - 1) * p;
  const auto below = static_cast<std::size_t>(std::floor(h));
  // Keeps the upper neighbour inside the vector when h falls on the last value, as with p = 1 or a
  // single value; the interpolation then adds 0.
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (h - static_cast<double>(below)) * (values[above] - values[below]);
}

std::string CurveCsvText(const RunResults& results) {
  std::string text = "samples,estimator,mean,variance,sd,q025,q975\n";
  const auto runs = static_cast<std::size_t>(results.R);
  // One buffer serves all rows; its R entries are overwritten before each use.
  std::vector<double> values(runs);
  for (std::int32_t q = 0; q < results.Q; ++q) {
    for (std::size_t r = 0; r < runs; ++r) values[r] = results.Counts[r][q].Sobs;
    text += Row(q + 1, "Sobs", values);
    for (const auto& slot : kEstimateSlots) {
      for (std::size_t r = 0; r < runs; ++r) values[r] = results.Estimates[r][q].*slot.member;
      text += Row(q + 1, slot.name, values);
    }
  }
  return text;
}

bool WriteCurveCsv(const RunResults& results, const RunSettings& settings, std::int32_t f,
                   MessageLog& log) {
  return ReplaceFileContents(ReportFileName(settings.OutputName, f, "_curve.csv"),
                             CurveCsvText(results), log);
}

}  // namespace tavo
