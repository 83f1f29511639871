/*
 * Splits a data set into one abundance profile per sample, sorted into usable and too small. Both
 * overloads go through AddAssemblage, so a chosen subset gets the same labels and profiles as the
 * full split.
 */
#include "diversity/sample_assemblages.h"

namespace tavo {
namespace {

void AddAssemblage(const DataSet& data, std::size_t q, SampleAssemblages& split) {
  const auto& row = data.Matrix[q];
  const std::vector<std::int64_t> counts(row.begin(), row.end());
  // The label comes from row q, not from the position in the output. Counts {1, 0, 0} give size 1
  // and go to tooSmall; {1, 1, 0} give 2 and are usable.
  SampleAssemblage a{static_cast<std::int32_t>(q), AssemblageLabel(data, q),
                     MakeProfile(counts, DataKind::kAbundance)};
  (a.profile.size >= 2 ? split.usable : split.tooSmall).push_back(std::move(a));
}

}  // namespace

std::string AssemblageLabel(const DataSet& data, std::size_t q) {
  return q < data.SampleNames.size() ? data.SampleNames[q] : std::to_string(q + 1);
}

SampleAssemblages SplitIntoAssemblages(const DataSet& data) {
  SampleAssemblages split;
  for (std::size_t q = 0; q < data.Matrix.size(); ++q) AddAssemblage(data, q, split);
  return split;
}

SampleAssemblages SplitIntoAssemblages(const DataSet& data, const std::vector<std::int32_t>& rows) {
  SampleAssemblages split;
  for (const std::int32_t q : rows) AddAssemblage(data, static_cast<std::size_t>(q), split);
  return split;
}

}  // namespace tavo
