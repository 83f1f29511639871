/*
 * Formats a finished DiversityResult as CSV tables and as a readable summary, without computing
 * any statistics. Each Csv function puts its header before the rows of the matching Rows function,
 * called with an empty lead. DiversitySummary joins the data lines, the asymptotic table and the
 * warnings. Whether bootstrap columns are filled is decided in one place, HasIntervals, for tables
 * and summary alike.
 */
#include "diversity/diversity_report.h"

#include "core/csv_number.h"
#include "core/formatted_text.h"

namespace tavo {
namespace {

// Counts the replicates used rather than those requested, so a run that kept none is printed as
// one without bootstrap.
bool HasIntervals(const DiversityResult& r) { return r.replicatesUsed > 0; }

// The interval columns of an estimate; empty without bootstrap.
std::string Bounds(const DiversityResult& r, const Estimate& e) {
  // The single comma separates two empty fields, which keeps the number of columns equal to the
  // header's.
  if (!HasIntervals(r)) return ",";
  return CsvNumber(e.lower) + "," + CsvNumber(e.upper);
}

}  // namespace

std::string ShortNumber(double x) { return SpelledNumber(x, "%.6g"); }

// Cells are aligned right and the name left. "Species richness" has 16 characters and gets 4
// spaces; a name or cell that fills its column still gets one space, so neighbours never run
// together.
std::string SummaryTableLine(const std::string& name, const std::vector<std::string>& cells) {
  std::string line = "  " + name + std::string(name.size() < 20 ? 20 - name.size() : 1, ' ');
  for (const std::string& cell : cells)
    line += std::string(cell.size() < 12 ? 12 - cell.size() : 1, ' ') + cell;
  return line + "\n";
}

// Coverage is joined by position, so r.coverage must hold the same sizes in the same sequence as
// every curve; AddCurves builds it so and AtSizes keeps it so. Without bootstrap a row reads like
// 0,10,rarefaction,7.5,,,0.75,, with four empty fields.
std::string CurvesRows(const DiversityResult& r, const std::string& lead) {
  std::string text;
  for (const OrderCurve& curve : r.curves) {
    for (std::size_t j = 0; j < curve.points.size(); ++j) {
      const CurvePoint& point = curve.points[j];
      const CurvePoint& cover = r.coverage[j];
      text += lead + std::to_string(curve.order) + "," + std::to_string(point.size) + "," +
              SizeMethodName(point.method) + "," + CsvNumber(point.estimate.value) + "," +
              Bounds(r, point.estimate) + "," + CsvNumber(cover.estimate.value) + "," +
              Bounds(r, cover.estimate) + "\n";
    }
  }
  return text;
}

std::string AsymptoticRows(const DiversityResult& r, const std::string& lead) {
  std::string text;
  for (const AsymptoticRow& row : r.asymptotic) {
    const std::string se = HasIntervals(r) ? CsvNumber(row.estimate.se) : "";
    text += lead + std::to_string(row.order) + "," + CsvNumber(row.observed) + "," +
            CsvNumber(row.estimate.value) + "," + se + "," + Bounds(r, row.estimate) + "\n";
  }
  // The SE and bounds of this row come from the analytic variance, not from replicates, so they
  // are written even without bootstrap. The word chao stands where the other rows have their
  // order.
  text += lead + "chao," + CsvNumber(static_cast<double>(r.profile.observed)) + "," +
          CsvNumber(r.chao.estimate) + "," + CsvNumber(r.chao.se) + "," + CsvNumber(r.chao.lower) +
          "," + CsvNumber(r.chao.upper) + "\n";
  return text;
}

std::string CoverageRows(const DiversityResult& r, const std::string& lead) {
  std::string text;
  for (const CoverageBasedRow& row : r.coverageBased) {
    text += lead + std::to_string(row.order) + "," + CsvNumber(row.target) + ",";
    if (!row.reachable) {
      // Fills the six columns after target: m, method, estimate, two empty bounds and coverage.
      // The bounds stay empty here even when there was a bootstrap.
      text += "nan,not reachable,nan,,,nan\n";
      continue;
    }
    text += CsvNumber(row.size) + "," + SizeMethodName(row.method) + "," +
            CsvNumber(row.estimate.value) + "," + Bounds(r, row.estimate) + "," +
            CsvNumber(row.coverage) + "\n";
  }
  return text;
}

std::string CurvesCsv(const DiversityResult& r) { return kCurvesHeader + CurvesRows(r, ""); }

std::string AsymptoticCsv(const DiversityResult& r) {
  return kAsymptoticHeader + AsymptoticRows(r, "");
}

std::string CoverageCsv(const DiversityResult& r) { return kCoverageHeader + CoverageRows(r, ""); }

namespace {

// Indexed by the order itself, so only the orders 0, 1 and 2 that CheckOptions accepts may reach
// it.
const char* kOrderNames[] = {"Species richness", "Shannon diversity", "Simpson diversity"};

std::string DataLines(const DiversityResult& r) {
  const SurveyProfile& p = r.profile;
  const bool abundance = p.kind == DataKind::kAbundance;
  std::string text = abundance ? "Abundance data\n" : "Incidence data\n";
  text += abundance ? "  Individuals (n): " : "  Sampling units (T): ";
  text += std::to_string(p.size) + "\n";
  if (!abundance) text += "  Incidences (U): " + std::to_string(p.total) + "\n";
  text += "  Observed species: " + std::to_string(p.observed) + "\n";
  text += "  Sample coverage: " + ShortNumber(r.sampleCoverage) + "\n";
  text += abundance ? "  f1..f10:" : "  Q1..Q10:";
  for (std::int64_t k = 1; k <= 10; ++k) {
    text += ' ';  // appended apart: GCC 12 warns wrongly about " " + string
    text += std::to_string(p.Frequency(k));
  }
  return text + "\n";
}

std::string AsymptoticLines(const DiversityResult& r) {
  const bool intervals = HasIntervals(r);
  // The level is a fraction and is shown as a percentage: 0.95 becomes "95% intervals".
  std::string text = intervals ? "Asymptotic estimates (" + std::to_string(r.replicatesUsed) +
                                     " bootstrap replicates, " +
                                     SpelledNumber(100.0 * r.level, "%g") + "% intervals):\n"
                               : std::string("Asymptotic estimates (no bootstrap):\n");
  text += SummaryTableLine("Diversity", {"Observed", "Estimate", "SE", "Lower", "Upper"});
  for (const AsymptoticRow& row : r.asymptotic) {
    const Estimate& e = row.estimate;
    // Without bootstrap the row ends after the estimate, and the SE, Lower and Upper columns stay
    // blank under their headings. The Chao row below fills all five columns in either case.
    text += intervals
                ? SummaryTableLine(kOrderNames[row.order],
                                   {ShortNumber(row.observed), ShortNumber(e.value),
                                    ShortNumber(e.se), ShortNumber(e.lower), ShortNumber(e.upper)})
                : SummaryTableLine(kOrderNames[row.order],
                                   {ShortNumber(row.observed), ShortNumber(e.value)});
  }
  const bool abundance = r.profile.kind == DataKind::kAbundance;
  text += SummaryTableLine(
      abundance ? "Chao1 (analytic)" : "Chao2 (analytic)",
      {ShortNumber(static_cast<double>(r.profile.observed)), ShortNumber(r.chao.estimate),
       ShortNumber(r.chao.se), ShortNumber(r.chao.lower), ShortNumber(r.chao.upper)});
  return text;
}

std::string WarningLines(const DiversityResult& r) {
  std::string text;
  if (r.fewIncidences)
    text += "Warning: fewer incidences than sampling units; the data may be insufficient.\n";
  if (r.richnessBeyondDoubleSize) {
    text +=
        "Warning: species richness extrapolated beyond twice the reference sample may be "
        "badly biased.\n";
  }
  for (const CoverageBasedRow& row : r.coverageBased) {
    // There is a row for each order at a target, and all of them are unreachable together.
    // Printing only for the first order listed gives one line per target: with orders 0, 1 and 2,
    // three rows lead to one message, as long as no order is listed twice.
    if (!row.reachable && row.order == r.coverageBased.front().order)
      text += "Coverage " + SpelledNumber(row.target, "%g") + " is not reachable.\n";
  }
  return text;
}

}  // namespace

// The warnings come last and may be empty, in which case the text ends with the Chao row.
std::string DiversitySummary(const DiversityResult& r) {
  return DataLines(r) + AsymptoticLines(r) + WarningLines(r);
}

}  // namespace tavo
