/*
 * Turns diversity results into CSV tables and a plain-text summary. The table functions start from
 * one header text and append each sample's rows, with a member pointer choosing which table is
 * kept. The summary goes through an accumulator: Add takes samples in output order, the first one
 * fixing the column heads, the replicate count and the coverage levels, and Text then joins the
 * collected lines with the warnings. Text changes no state, so it can be read between calls to
 * Add.
 */
#include "diversity/per_sample_report.h"

#include "core/csv_text.h"
#include "core/formatted_text.h"
#include "diversity/diversity_report.h"

namespace tavo {
namespace {

// Indexed directly by an order q, so orders must stay within 0 to 2; a higher one needs its own
// head here.
const char* kOrderHeads[] = {"Richness", "Shannon", "Simpson"};

// The cells must follow the same sequence as those of SampleLine, or the values end up under the
// wrong heads.
std::string HeadLine(const DiversityResult& first) {
  std::vector<std::string> cells = {"n", "Observed", "Coverage"};
  for (const AsymptoticRow& row : first.asymptotic) cells.push_back(kOrderHeads[row.order]);
  cells.push_back("Seed");
  return SummaryTableLine("Assemblage", cells);
}

std::string SampleLine(const SampleDiversity& s) {
  const DiversityResult& r = s.result;
  std::vector<std::string> cells = {std::to_string(r.profile.size),
                                    std::to_string(r.profile.observed),
                                    ShortNumber(r.sampleCoverage)};
  for (const AsymptoticRow& row : r.asymptotic) cells.push_back(ShortNumber(row.estimate.value));
  cells.push_back(std::to_string(s.seed));
  return SummaryTableLine(s.label, cells);
}

void AddLabel(std::string& labels, const std::string& label) {
  if (!labels.empty()) labels += ", ";
  labels += label;
}

// The accumulator is taken by value and must arrive empty, carrying only its title and unit.
std::string Summary(PerSampleSummaryText text, const PerSampleDiversity& r) {
  for (const SampleDiversity& s : r.samples) text.Add(s);
  // The index is followed only when a common coverage is set: it defaults to 0, which names no
  // element when samples is empty.
  const std::string common = r.commonCoverage ? r.samples[r.commonCoverageSample].label : "";
  return text.Text(r.commonCoverage, common);
}

// PerSampleRowsOf builds the rows of all three tables for a sample, and the member pointer picks
// the one to append.
std::string LabelledTable(const PerSampleDiversity& r, std::string PerSampleRows::*table) {
  std::string text = PerSampleHeaderRows().*table;
  for (const SampleDiversity& s : r.samples) text += PerSampleRowsOf(s).*table;
  return text;
}

}  // namespace

PerSampleRows PerSampleHeaderRows() {
  return {std::string("assemblage,") + kCurvesHeader,
          std::string("assemblage,") + kAsymptoticHeader,
          std::string("assemblage,") + kCoverageHeader};
}

PerSampleRows PerSampleRowsOf(const SampleDiversity& s) {
  // The label goes through CsvText because it is free text and must remain one cell.
  const std::string lead = CsvText(s.label) + ",";
  return {CurvesRows(s.result, lead), AsymptoticRows(s.result, lead), CoverageRows(s.result, lead)};
}

std::string PerSampleCurvesCsv(const PerSampleDiversity& r) {
  return LabelledTable(r, &PerSampleRows::curves);
}

std::string PerSampleAsymptoticCsv(const PerSampleDiversity& r) {
  return LabelledTable(r, &PerSampleRows::asymptotic);
}

std::string PerSampleCoverageCsv(const PerSampleDiversity& r) {
  return LabelledTable(r, &PerSampleRows::coverage);
}

PerSampleSummaryText::PerSampleSummaryText(std::string title, std::string unit)
    : title_(std::move(title)), unit_(std::move(unit)) {}

void PerSampleSummaryText::Add(const SampleDiversity& s) {
  const DiversityResult& d = s.result;
  // The first sample sets the layout for all that follow; later samples are matched to its
  // coverage levels by position, not by value.
  if (samples_++ == 0) {
    replicatesUsed_ = d.replicatesUsed;
    head_ = HeadLine(d);
    // Each level's rows come once per order; the first row of each names it.
    const std::size_t orders = d.asymptotic.size();
    // With 3 orders and 2 levels, coverageBased has 6 rows and t visits 0 and 3. Without the test
    // on orders, a step of 0 would never end the loop.
    for (std::size_t t = 0; orders > 0 && t < d.coverageBased.size(); t += orders)
      targets_.push_back(d.coverageBased[t].target);
    // Kept parallel to targets_: entry k collects the labels that miss level k.
    missedLabels_.resize(targets_.size());
  }
  lines_ += SampleLine(s);
  if (d.richnessBeyondDoubleSize) AddLabel(farLabels_, s.label);
  const std::size_t orders = d.asymptotic.size();
  // Row k * orders is the first of level k and speaks for its other orders too. The second bound
  // lets a sample with an empty result, as a stopped run leaves, pass without being named.
  for (std::size_t k = 0; k < targets_.size() && k * orders < d.coverageBased.size(); ++k)
    if (!d.coverageBased[k * orders].reachable) AddLabel(missedLabels_[k], s.label);
}

std::string PerSampleSummaryText::Text(const std::optional<double>& commonCoverage,
                                       const std::string& commonLabel) const {
  if (samples_ == 0) return "";
  std::string text = title_ + ": " + std::to_string(samples_) + " analysed\n";
  text += replicatesUsed_ > 0
              ? "Asymptotic estimates per " + unit_ + " (" + std::to_string(replicatesUsed_) +
                    " bootstrap replicates each, drawn from the seed in the last column):\n"
              : "Asymptotic estimates per " + unit_ + " (no bootstrap):\n";
  text += head_ + lines_;
  if (commonCoverage) {
    text += "Common coverage: " + ShortNumber(*commonCoverage) + ", that of " + unit_ + " " +
            commonLabel + " at twice its size; every " + unit_ +
            " is evaluated at it in the coverage table.\n";
  }
  if (!farLabels_.empty()) {
    text +=
        "Warning: species richness extrapolated beyond twice the reference sample may be "
        "badly biased (" +
        farLabels_ + ").\n";
  }
  for (std::size_t k = 0; k < targets_.size(); ++k) {
    // A level that every added sample reached has no labels and gets no warning.
    if (missedLabels_[k].empty()) continue;
    text += "Coverage " + SpelledNumber(targets_[k], "%g") + " is not reachable for " +
            missedLabels_[k] + ".\n";
  }
  return text;
}

PerSampleSummaryText SampleSummaryText() {
  return PerSampleSummaryText("Abundance data, each sample its own assemblage", "sample");
}

std::string PerSampleSummary(const PerSampleDiversity& r) {
  return Summary(SampleSummaryText(), r);
}

std::string GroupSummary(const PerSampleDiversity& r, DataKind kind, const std::string& column) {
  const std::string title =
      kind == DataKind::kAbundance
          ? "Abundance data, each value of " + column + " one assemblage of its samples pooled"
          : "Incidence data, each value of " + column +
                " one assemblage with its samples as sampling units";
  return Summary(PerSampleSummaryText(title, "assemblage"), r);
}

}  // namespace tavo
