/*
 * Turns a CompareResult into three kinds of text: a CSV table, a tab-separated distance matrix and
 * a summary for the log. All of them address a pair's rows by one running pair number, in the
 * order (0,1), (0,2), ..., (1,2), ..., and by the measure's position in r.measures. Intervals
 * count as present when r.replicates is above zero, which decides the fields and columns shown.
 */
#include "compare/beta_report.h"

#include <algorithm>
#include <cmath>

#include "core/csv_number.h"
#include "core/csv_text.h"
#include "core/formatted_text.h"

namespace tavo {
namespace {

// A measure without an order gives an empty field, which keeps the column count constant.
std::string OrderField(Measure m) {
  const std::optional<int> q = MeasureOrder(m);
  return q ? std::to_string(*q) : std::string();
}

// Without replicates a similarity has no SE or interval: empty fields, as
// in the diversity tables; nan is kept for values that are undefined.
std::string RowText(const std::string& ids, Measure m, const MeasureRow& row, bool intervals) {
  std::string text = ids + std::string(MeasureName(m)) + "," + OrderField(m) + "," +
                     CsvNumber(row.observed) + "," + CsvNumber(row.estimate) + ",";
  // The text already ends in a comma, so two more leave se, lower and upper empty. Measures that
  // are not similarities go on to print all three even without replicates.
  if (!intervals && IsSimilarity(m)) return text + ",,\n";
  return text + CsvNumber(row.se) + "," + CsvNumber(row.lower) + "," + CsvNumber(row.upper) + "\n";
}

std::string ShortNumber(double x) { return SpelledNumber(x, "%.6g"); }

// Pads on the right only; text already at or over the width comes back uncut.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string SummaryLine(const std::string& label, const MeasureRow& row, bool intervals) {
  std::string line =
      "  " + Padded(label, 26) + Padded(ShortNumber(row.observed), 10) +
      (intervals ? Padded(ShortNumber(row.estimate), 10) : ShortNumber(row.estimate));
  if (intervals) {
    line += "(SE " + ShortNumber(row.se) + ", " + ShortNumber(row.lower) + " to " +
            ShortNumber(row.upper) + ")";
  }
  return line + "\n";
}

// The least and greatest estimate of one measure over the pairs, with the
// pairs that hold them.
std::string RangeLine(const CompareResult& r, std::size_t m) {
  const std::size_t n = r.names.size();
  // k and l follow the pair number: with n = 3 they run (0,1), (0,2), (1,2). They must advance for
  // nan pairs too, or the names would no longer match the values.
  std::size_t low = 0, high = 0, k = 0, l = 1, lowK = 0, lowL = 1, highK = 0, highL = 1;
  bool any = false;
  for (std::size_t pair = 0; pair < r.Pairs(); ++pair) {
    const double x = r.PairRow(pair, m).estimate;
    if (!std::isnan(x)) {
      // Until any is set, low and high still point at pair 0, which may be nan, so the first
      // number is taken without comparing. Strict comparisons keep the earliest pair on a tie.
      if (!any || x < r.PairRow(low, m).estimate) low = pair, lowK = k, lowL = l;
      if (!any || x > r.PairRow(high, m).estimate) high = pair, highK = k, highL = l;
      any = true;
    }
    if (++l == n) l = ++k + 1;
  }
  const std::string name(MeasureName(r.measures[m]));
  if (!any) return "  " + name + ": no pair has an estimate\n";
  return "  " + name + ": least " + ShortNumber(r.PairRow(low, m).estimate) + " (" + r.names[lowK] +
         ", " + r.names[lowL] + "), greatest " + ShortNumber(r.PairRow(high, m).estimate) + " (" +
         r.names[highK] + ", " + r.names[highL] + ")\n";
}

}  // namespace

std::string BetaTableText(const CompareResult& r, const std::function<bool()>& stop) {
  std::string text = "assemblage_1,assemblage_2,measure,order,observed,estimate,se,lower,upper\n";
  const bool intervals = r.replicates > 0;
  std::size_t pair = 0;
  // pair is advanced with l across all rows and never reset, which keeps it in step with PairRow's
  // numbering.
  for (std::size_t k = 0; k < r.names.size(); ++k) {
    if (stop && stop()) return text;
    for (std::size_t l = k + 1; l < r.names.size(); ++l, ++pair) {
      const std::string ids = CsvText(r.names[k]) + "," + CsvText(r.names[l]) + ",";
      for (std::size_t m = 0; m < r.measures.size(); ++m)
        text += RowText(ids, r.measures[m], r.PairRow(pair, m), intervals);
    }
  }
  // Adds nothing when there are no set rows.
  for (std::size_t m = 0; m < r.setRows.size(); ++m)
    text += RowText("*,*,", r.setMeasures[m], r.setRows[m], intervals);
  return text;
}

DistanceText DistanceMatrixText(const CompareResult& r, Measure measure, bool observed,
                                const std::function<bool()>& stop) {
  // A measure absent from r.measures would give an index one past the end, hence the precondition
  // that it is reported.
  const std::size_t m = static_cast<std::size_t>(
      std::find(r.measures.begin(), r.measures.end(), measure) - r.measures.begin());
  const std::size_t n = r.names.size();
  DistanceText d;
  // Each name is preceded by a tab, which leaves the header's first cell empty above the row
  // names.
  for (const std::string& name : r.names) d.text.append(1, '\t').append(name);
  d.text += "\n";
  for (std::size_t k = 0; k < n; ++k) {
    if (stop && stop()) return d;
    d.text += r.names[k];
    for (std::size_t l = 0; l < n; ++l) {
      double distance = 0.0;
      if (k != l) {
        // Pairs are stored once, with the smaller index first, so cells (2,0) and (0,2) read the
        // same row and the matrix is symmetric.
        const MeasureRow& row = r.PairRow(PairIndex(std::min(k, l), std::max(k, l), n), m);
        distance = 1.0 - (observed ? row.observed : row.estimate);
        // A nan value stays nan through the subtraction. It is written in both halves but counted
        // only above the diagonal, so one undefined pair adds 1.
        d.undefined += std::isnan(distance) && k < l;
      }
      d.text.append(1, '\t').append(CsvNumber(distance));
    }
    d.text += "\n";
  }
  return d;
}

std::string CompareSummaryText(const CompareResult& r, const MeasureSet& asked) {
  const bool intervals = r.replicates > 0;
  std::string text =
      FormatString("Compared %zu assemblages (%s data), %zu pair%s; %d bootstrap replicates.\n",
                   r.names.size(), r.kind == DataKind::kAbundance ? "abundance" : "incidence",
                   r.Pairs(), r.Pairs() == 1 ? "" : "s", r.replicates);
  const std::string columns = "  " + Padded("measure", 26) + Padded("observed", 10) +
                              (intervals ? Padded("estimate", 10) + "(SE, interval)" : "estimate") +
                              "\n";
  // With two assemblages there is a single pair, number 0, and every reported measure is listed
  // whether asked or not.
  if (r.names.size() == 2) {
    text += "Pair " + r.names[0] + ", " + r.names[1] + ":\n" + columns;
    for (std::size_t m = 0; m < r.measures.size(); ++m)
      text += SummaryLine(std::string(MeasureName(r.measures[m])), r.PairRow(0, m), intervals);
    return text;
  }
  if (!r.setRows.empty()) {
    text += "All assemblages together:\n" + columns;
    for (std::size_t m = 0; m < r.setRows.size(); ++m)
      text += SummaryLine(std::string(MeasureName(r.setMeasures[m])), r.setRows[m], intervals);
  }
  text += "Pairwise estimates:\n";
  // Here asked filters the lines, while m remains the position in r.measures that RangeLine
  // expects.
  for (std::size_t m = 0; m < r.measures.size(); ++m)
    if (asked[Index(r.measures[m])]) text += RangeLine(r, m);
  return text;
}

}  // namespace tavo
