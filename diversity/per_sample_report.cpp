#include "diversity/per_sample_report.h"

#include "core/csv_text.h"
#include "core/formatted_text.h"
#include "diversity/diversity_report.h"

namespace tavo {
namespace {

using Rows = std::string (*)(const DiversityResult&, const std::string&);

std::string LabelledTable(const PerSampleDiversity& r, const char* header, Rows rows) {
  std::string text = std::string("assemblage,") + header;
  for (const SampleDiversity& s : r.samples) text += rows(s.result, CsvText(s.label) + ",");
  return text;
}

const char* kOrderHeads[] = {"Richness", "Shannon", "Simpson"};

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

// What the summary calls one assemblage: a sample, or a group of them.
std::string TitleLines(const PerSampleDiversity& r, const std::string& title,
                       const std::string& unit) {
  const DiversityResult& first = r.samples.front().result;
  std::string text = title + ": " + std::to_string(r.samples.size()) + " analysed\n";
  text += first.replicatesUsed > 0
              ? "Asymptotic estimates per " + unit + " (" + std::to_string(first.replicatesUsed) +
                    " bootstrap replicates each, drawn from the seed in the last column):\n"
              : "Asymptotic estimates per " + unit + " (no bootstrap):\n";
  return text;
}

std::string CommonCoverageLine(const PerSampleDiversity& r, const std::string& unit) {
  if (!r.commonCoverage) return "";
  return "Common coverage: " + ShortNumber(*r.commonCoverage) + ", that of " + unit + " " +
         r.samples[r.commonCoverageSample].label + " at twice its size; every " + unit +
         " is evaluated at it in the coverage table.\n";
}

// The labels of the samples for which flagged holds, comma-separated.
template <class Flag>
std::string LabelsWhere(const PerSampleDiversity& r, Flag flagged) {
  std::string labels;
  for (const SampleDiversity& s : r.samples) {
    if (!flagged(s.result)) continue;
    if (!labels.empty()) labels += ", ";
    labels += s.label;
  }
  return labels;
}

std::string WarningLines(const PerSampleDiversity& r) {
  std::string text;
  const std::string far =
      LabelsWhere(r, [](const DiversityResult& d) { return d.richnessBeyondDoubleSize; });
  if (!far.empty()) {
    text +=
        "Warning: species richness extrapolated beyond twice the reference sample may be "
        "badly biased (" +
        far + ").\n";
  }
  const DiversityResult& first = r.samples.front().result;
  const std::size_t orders = first.asymptotic.size();
  for (std::size_t t = 0; orders > 0 && t < first.coverageBased.size(); t += orders) {
    const std::string missed =
        LabelsWhere(r, [t](const DiversityResult& d) { return !d.coverageBased[t].reachable; });
    if (!missed.empty()) {
      text += "Coverage " + SpelledNumber(first.coverageBased[t].target, "%g") +
              " is not reachable for " + missed + ".\n";
    }
  }
  return text;
}

std::string Summary(const PerSampleDiversity& r, const std::string& title,
                    const std::string& unit) {
  if (r.samples.empty()) return "";
  std::string text = TitleLines(r, title, unit) + HeadLine(r.samples.front().result);
  for (const SampleDiversity& s : r.samples) text += SampleLine(s);
  return text + CommonCoverageLine(r, unit) + WarningLines(r);
}

}  // namespace

std::string PerSampleCurvesCsv(const PerSampleDiversity& r) {
  return LabelledTable(r, kCurvesHeader, CurvesRows);
}

std::string PerSampleAsymptoticCsv(const PerSampleDiversity& r) {
  return LabelledTable(r, kAsymptoticHeader, AsymptoticRows);
}

std::string PerSampleCoverageCsv(const PerSampleDiversity& r) {
  return LabelledTable(r, kCoverageHeader, CoverageRows);
}

std::string PerSampleSummary(const PerSampleDiversity& r) {
  return Summary(r, "Abundance data, each sample its own assemblage", "sample");
}

std::string GroupSummary(const PerSampleDiversity& r, DataKind kind, const std::string& column) {
  const std::string title =
      kind == DataKind::kAbundance
          ? "Abundance data, each value of " + column + " one assemblage of its samples pooled"
          : "Incidence data, each value of " + column +
                " one assemblage with its samples as sampling units";
  return Summary(r, title, "assemblage");
}

}  // namespace tavo
