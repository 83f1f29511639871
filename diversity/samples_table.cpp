/*
 * Writes the wide table with one line per sample. Header lays out the columns and Row fills them,
 * both walking the asymptotic orders and adding the common-coverage cells under the same
 * condition. The two must change together, as nothing checks that their cell counts agree.
 */
#include "diversity/samples_table.h"

#include "core/csv_number.h"
#include "core/csv_text.h"
#include "diversity/sample_estimate.h"

namespace tavo {
namespace {

// Cells are appended one by one: a row of a thousand samples' table is
// built without temporaries.
void AddCell(std::string& text, const std::string& cell) {
  text += ',';
  text += cell;
}

// Writes three cells in every case: without replicates the bounds are left empty, so the later
// columns keep their place.
void AddEstimate(std::string& text, const DiversityResult& r, const Estimate& e) {
  const bool intervals = r.replicatesUsed > 0;
  AddCell(text, CsvNumber(e.value));
  AddCell(text, intervals ? CsvNumber(e.lower) : std::string());
  AddCell(text, intervals ? CsvNumber(e.upper) : std::string());
}

// The value's head, then stem_lower and stem_upper.
void AddEstimateHeads(std::string& text, const std::string& value, const std::string& stem) {
  AddCell(text, value);
  for (const char* bound : {"_lower", "_upper"}) AddCell(text, stem + bound);
}

std::string Header(const PerSampleDiversity& r, const std::string& groupColumn) {
  std::string text = "assemblage";
  if (!groupColumn.empty()) AddCell(text, CsvText(groupColumn));
  text += ",n,observed,coverage";
  // Columns follow the first sample's orders, while Row follows each sample's own, so all samples
  // need the same orders in the same sequence. With a common coverage, order 1 gives q1_estimate,
  // q1_lower, q1_upper, q1_common, q1_common_lower, q1_common_upper.
  for (const AsymptoticRow& row : r.samples.front().result.asymptotic) {
    std::string q = "q";
    q += std::to_string(row.order);
    AddEstimateHeads(text, q + "_estimate", q);
    if (r.commonCoverage) AddEstimateHeads(text, q + "_common", q + "_common");
  }
  text += '\n';
  return text;
}

std::string Row(const PerSampleDiversity& r, const SampleDiversity& s, bool grouped,
                const std::vector<std::string>& groupOf) {
  const DiversityResult& d = s.result;
  std::string text = CsvText(s.label);
  if (grouped) {
    const auto row = static_cast<std::size_t>(s.sample);
    // A row beyond groupOf gets an empty cell rather than none, which would shift the rest of the
    // line.
    AddCell(text, CsvText(row < groupOf.size() ? groupOf[row] : std::string()));
  }
  AddCell(text, std::to_string(d.profile.size));
  AddCell(text, std::to_string(d.profile.observed));
  AddCell(text, CsvNumber(d.sampleCoverage));
  for (const AsymptoticRow& row : d.asymptotic) {
    AddEstimate(text, d, row.estimate);
    if (!r.commonCoverage) continue;
    const CoverageBasedRow* common = AtCommonCoverage(d, row.order, *r.commonCoverage);
    if (common && common->reachable) {
      AddEstimate(text, d, common->estimate);
    } else {
      // Three cells, as AddEstimate writes: nan for the value and two empty bounds.
      text += ",nan,,";
    }
  }
  text += '\n';
  return text;
}

}  // namespace

std::string SamplesCsv(const PerSampleDiversity& r, const std::string& groupColumn,
                       const std::vector<std::string>& groupOf) {
  // Header reads the first sample, so an empty list has to return before it.
  if (r.samples.empty()) return "";
  std::string text = Header(r, groupColumn);
  for (const SampleDiversity& s : r.samples) text += Row(r, s, !groupColumn.empty(), groupOf);
  return text;
}

}  // namespace tavo
