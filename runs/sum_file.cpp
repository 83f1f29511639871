/*
 * Builds the summary in two stages: SumFileRows picks the numbers out of the statistics as plain
 * values, and SumFileText puts the head before them and formats each row. The kind of a row
 * decides which columns are printed, so the NaN placeholders in the values never reach the
 * formatter. Both stages only read the statistics, which must be final by then.
 */
#include "runs/sum_file.h"

#include <limits>

#include "runs/accuracy_slots.h"
#include "runs/out_file.h"

namespace tavo {
namespace {

// The fits are made once, on the mean curve: they have no variance and no
// share of runs over zeta.
constexpr const char* kNotApplicable = "        NA";

std::string SumFileHead(const DataSet& data, std::int32_t runsHeld, const std::string& outName) {
  std::string text =
      FormatString("This is a TAVO summary file. See corresponding file %s for options used.\n",
                   outName.c_str());
  text += FormatString("'Actual' number of species zeta=%d\n", data.SobsTotal);
  text +=
      FormatString("The following statistics are calculated using all %d samples.\n", data.QdMax);
  text += "Extrapolation-based estimators calculated with fit to mean of all runs.\n";
  text += "--------------------------------------------------\n";
  text += FormatString("  Method  _____________Stats calculated over %7d runs_____________\n",
                       runsHeld);
  text += "               RMean      RVar      RDev     RPDev    RPOver   QPClose\n";
  text += "-------------------------------------------------\n";
  return text;
}

// "Sobs      ", "JK1       ", ...: the name left-aligned in ten characters.
std::string Label(const std::string& name) { return FormatString("%-10s", name.c_str()); }

// Observed rows stop after the variance. Fit rows keep all six columns, with NA in the second and
// fifth so that the later ones stay in place.
std::string RowText(const SummaryRow& row) {
  using Kind = SummaryRow::Kind;
  std::string text = Label(row.name) + FormatValue(row.mean);
  if (row.kind == Kind::kObserved) return text + FormatValue(row.variance) + "\n";
  const bool fit = row.kind == Kind::kFit;
  text += fit ? kNotApplicable : FormatValue(row.variance);
  text += FormatValue(row.deviation) + FormatValue(row.percentDeviation);
  text += fit ? kNotApplicable : FormatValue(row.percentOver);
  return text + FormatValue(row.closeness) + "\n";
}

}  // namespace

std::vector<SummaryRow> SumFileRows(const RunStatistics& s, const RunSettings& settings) {
  using Kind = SummaryRow::Kind;
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  std::vector<SummaryRow> rows;
  if (s.Mean.empty()) return rows;
  // The last entry is the one with all samples pooled; the return above keeps this from wrapping
  // round on an empty table.
  const std::size_t q = s.Mean.size() - 1;
  // Taken from the count tables, not from Mean and Var like the estimators below.
  rows.push_back({Kind::kObserved, "Sobs", s.CountMean[q].Sobs, s.CountVar[q].Sobs, kNone, kNone,
                  kNone, kNone});
  // Each slot pairs a printed name with a member pointer, so the same m reads that estimator from
  // each table. QPClose has no index: it is one value for the whole curve.
  for (const auto& [name, m] : kAccuracySlots)
    rows.push_back({Kind::kEstimator, name, s.Mean[q].*m, s.Var[q].*m, s.Dev[q].*m, s.PDev[q].*m,
                    s.POver[q].*m, s.QPClose.*m});
  for (const auto& [name, m] : kFitAccuracySlots) {
    // This fit is left out entirely when it was not asked for, so the number of rows depends on
    // the settings.
    if (m == &FitRecord::MMFm && !settings.CalcMMFitted) continue;
    rows.push_back({Kind::kFit, name, s.Fit[q].*m, kNone, s.FitDev[q].*m, s.FitPDev[q].*m, kNone,
                    s.FitQPClose.*m});
  }
  return rows;
}

// With empty statistics the text is the head alone.
std::string SumFileText(const RunStatistics& stats, const DataSet& data,
                        const RunSettings& settings, std::int32_t runsHeld,
                        const std::string& outName) {
  std::string text = SumFileHead(data, runsHeld, outName);
  for (const SummaryRow& row : SumFileRows(stats, settings)) text += RowText(row);
  return text;
}

}  // namespace tavo
