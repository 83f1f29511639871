#include "diversity/sample_assemblages.h"

namespace tavo {
namespace {

std::string LabelOf(const DataSet& data, std::size_t q) {
  return q < data.SampleNames.size() ? data.SampleNames[q] : std::to_string(q + 1);
}

}  // namespace

SampleAssemblages SplitIntoAssemblages(const DataSet& data) {
  SampleAssemblages split;
  std::vector<std::int64_t> counts;
  for (std::size_t q = 0; q < data.Matrix.size(); ++q) {
    const auto& row = data.Matrix[q];
    counts.assign(row.begin(), row.end());
    SampleAssemblage a{static_cast<std::int32_t>(q), LabelOf(data, q),
                       MakeProfile(counts, DataKind::kAbundance)};
    (a.profile.size >= 2 ? split.usable : split.tooSmall).push_back(std::move(a));
  }
  return split;
}

}  // namespace tavo
