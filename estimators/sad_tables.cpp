/*
 * Turns relative abundances into observed and expected species counts and prints them as
 * tab-separated text. ComputeSad scales the abundances once, then bins them, fits both
 * distributions and evaluates each fit at the class edges and at the distinct abundances.
 * CheckSadInput belongs before it, since ComputeSad does not report a base that yields no classes.
 * FormatSadFile relies on the equal column lengths that ComputeSad sets up.
 */
#include "estimators/sad_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/report_file.h"
#include "estimators/log_series.h"
#include "estimators/lognormal.h"
#include "estimators/sad_classes.h"

namespace tavo {

SadTables ComputeSad(const std::vector<double>& rel, double base, double total) {
  SadTables t;
  t.base = base;
  std::vector<double> abundance;
  for (double r : rel) abundance.push_back(total * r);

  LogBinning bins = LogBins(abundance, base);
  t.edges = std::move(bins.edges);
  t.counts = std::move(bins.counts);

  const LognormalResult ln = LognormalFit(abundance);
  t.lnClass = Differences(LognormalCumulative(ln.S_LN, ln.log2Mean, ln.log2Variance, t.edges));

  // DistinctCumulative needs ascending input and overwrites it, so it gets a copy; the log-series
  // fit still reads abundance. Sorted 0.5, 1, 1, 3 becomes values 1, 3 with cumObs 2, 3, the value
  // below 1 being dropped.
  std::vector<double> sorted = abundance;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t m = DistinctCumulative(sorted, t.cumObs);
  t.values.assign(sorted.begin(), sorted.begin() + m);
  t.cumObs.resize(m);
  t.lnCum = LognormalCumulative(ln.S_LN, ln.log2Mean, ln.log2Variance, t.values);

  // The lognormal's parameters in log-base units instead of octaves.
  const double r = std::log10(base) / std::log10(2.0);
  // r is the number of octaves per base step: for base 4, r = 2, so a mean of 6 becomes 3 and a
  // variance of 4 becomes 1.
  t.mean = ln.log2Mean / r;
  t.variance = ln.log2Variance / (r * r);

  const LogSeriesParameters ls = LogSeriesFit(abundance);
  t.lsClass = Differences(LogSeriesCumulative(ls.alpha, ls.x, t.edges));
  t.lsCum = LogSeriesCumulative(ls.alpha, ls.x, t.values);
  return t;
}

std::string FormatSadFile(const SadTables& t) {
  std::string text = FormatString("log base:    %f\n", t.base);
  text += FormatString("LN log mean: %f\n", t.mean);
  text += FormatString("LN log stdev:%f\n", std::sqrt(t.variance));
  text += "abund\tc_obs\tc_expLN\tc_expLS\trbins\tf_obs\tf_expLN\tf_expLS\n";
  const std::size_t m = t.values.size(), n_edges = t.edges.size();
  for (std::size_t i = 0; i < m || i < n_edges; ++i) {
    text += i < m ? FormatString("%.2f\t%.2f\t%.2f\t%.2f\t", t.values[i], t.cumObs[i], t.lnCum[i],
                                 t.lsCum[i])
                  : "\t\t\t\t";
    text += i < n_edges ? FormatString("%.2f\t%.2f\t%.2f\t%.2f\n", t.edges[i], t.counts[i],
                                       t.lnClass[i], t.lsClass[i])
                        : "\n";
  }
  return text;
}

// Text without a number yields 0, which CheckSadInput rejects as a base.
double ParseLogBase(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

bool WriteSadFile(const SadTables& t, const std::string& path, MessageLog& log) {
  return ReplaceFileContents(path, FormatSadFile(t), log);
}

// Logarithms to a base of 1 or less, or to no number, mean nothing.
SadCheck CheckSadInput(const std::vector<double>& rel, double base, double total) {
  if (!(std::isfinite(base) && base > 1.0)) return SadCheck::kBaseNotAboveOne;
  double highest = 0.0, lowest = 0.0;
  for (double r : rel) {
    const double a = total * r;
    // The negated test also skips NaN.
    if (!(a > 0.0)) continue;
    highest = std::max(highest, a);
    lowest = lowest == 0.0 ? a : std::min(lowest, a);
  }
  if (highest == 0.0) return SadCheck::kOk;
  // Approximates the K of LogBins without its rounding: abundances 1 to 100 in base 10 give 2 - 0
  // + 3 = 5, the same as K there.
  const double classes = LogToBase(highest, base) - std::min(0.0, LogToBase(lowest, base)) + 3;
  return classes <= kMaxSadClasses ? SadCheck::kOk : SadCheck::kTooManyClasses;
}

}  // namespace tavo
