#pragma once
// Samples grouped by a column of their metadata: each value of the column
// one group (a habitat, a treatment). tavo/metadata.h reads a metadata file
// and makes one for a data set; a diversity job (tavo/diversity.h) takes
// each group as one assemblage, or names every sample's group in its table
// of samples.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavo {

struct SampleGroup {
  std::string value;                  // of the column, never empty
  std::vector<std::int32_t> samples;  // rows of the data set, ascending
};

struct SampleGrouping {
  std::string column;
  // In the order of their first sample in the data set.
  std::vector<SampleGroup> groups;
  // Per row of the data set: its value, empty for a sample left out.
  std::vector<std::string> valueOf;
  std::vector<std::string> leftOut;  // names of the samples with an empty value
  std::size_t ignoredRows = 0;       // metadata rows of samples not in the data set
};

}  // namespace tavo
