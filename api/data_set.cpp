/*
 * Makes a data set from a flat run of counts, one sample after another. The shape, the names and
 * the counts are checked before anything is copied, so a refusal comes back with its reason and an
 * empty data set. CountsCheckText puts that reason into words.
 */
#include "tavo/data_set.h"

#include <cstdint>
#include <limits>

#include "core/dataset_ops.h"
#include "core/message_log.h"

namespace tavo {
namespace {

// The matrix holds 32-bit counts, and the same limit is set on the total and on the numbers of
// samples and species.
constexpr std::int64_t kCountMax = std::numeric_limits<std::int32_t>::max();

CountsCheck CheckCounts(std::span<const std::int64_t> cells, std::size_t samples,
                        std::size_t species, const CountsNames& names) {
  if (samples == 0 || species == 0) return CountsCheck::kEmpty;
  // The cell count is divided, since samples times species could overflow. With 7 cells, 2 samples
  // and 3 species, 7 / 2 gives the expected 3, and only the remainder of 1 shows the mismatch.
  if (samples > static_cast<std::size_t>(kCountMax) ||
      species > static_cast<std::size_t>(kCountMax) || cells.size() / samples != species ||
      cells.size() % samples != 0)
    return CountsCheck::kWrongCellCount;
  // Names are optional: an empty list passes, but a list that is given must have one name per
  // sample.
  if (!names.samples.empty() && names.samples.size() != samples)
    return CountsCheck::kWrongSampleNames;
  if (!names.species.empty() && names.species.size() != species)
    return CountsCheck::kWrongSpeciesNames;
  std::int64_t total = 0;
  for (const std::int64_t count : cells) {
    if (count < 0) return CountsCheck::kNegativeCount;
    total += count;
    if (count > kCountMax || total > kCountMax) return CountsCheck::kCountTooLarge;
  }
  // Negative counts were refused in the loop, so a total of 0 means that every cell is 0.
  return total == 0 ? CountsCheck::kNoIndividuals : CountsCheck::kOk;
}

}  // namespace

CountsDataSet DataSetFromCounts(std::span<const std::int64_t> cells, std::size_t samples,
                                std::size_t species, const CountsNames& names) {
  CountsDataSet made{CheckCounts(cells, samples, species, names), {}};
  if (made.check != CountsCheck::kOk) return made;
  DataSet& g = made.data;
  g.Title = names.title;
  g.QdMax = static_cast<std::int32_t>(samples);
  g.SpMax = static_cast<std::int32_t>(species);
  g.Matrix.assign(samples, std::vector<std::int32_t>(species));
  // Samples are rows: with 3 species, species 2 of sample 1 (both from 0) is cell 1 * 3 + 2 = 5.
  for (std::size_t q = 0; q < samples; ++q)
    for (std::size_t s = 0; s < species; ++s)
      g.Matrix[q][s] = static_cast<std::int32_t>(cells[q * species + s]);
  g.SampleNames = names.samples;
  g.SpeciesNames = names.species;
  // The counts were checked above, so the totals cannot fail; their
  // progress lines are a loader's, not wanted here.
  MessageLog unused;
  ComputeTotals(g, unused);
  return made;
}

const char* CountsCheckText(CountsCheck check) {
  switch (check) {
    case CountsCheck::kOk:
      return "The counts make a data set.";
    case CountsCheck::kEmpty:
      return "The counts hold no sample or no species.";
    case CountsCheck::kWrongCellCount:
      return "The number of counts is not the samples times the species.";
    case CountsCheck::kNegativeCount:
      return "A count is below 0.";
    case CountsCheck::kCountTooLarge:
      return "The counts add up to more than 2147483647 individuals.";
    case CountsCheck::kNoIndividuals:
      return "Every count is 0.";
    case CountsCheck::kWrongSampleNames:
      return "The sample names are not one per sample.";
    case CountsCheck::kWrongSpeciesNames:
      return "The species names are not one per species.";
  }
  return "";
}

}  // namespace tavo
