#pragma once
// Samples grouped by a column of their metadata (SampleGrouping,
// GroupSamples: tavo/metadata.h) and the label that matches a sample
// without a name.

#include <cstddef>
#include <string>

#include "core/dataset.h"
#include "core/sample_metadata.h"
#include "tavo/sample_grouping.h"  // SampleGroup, SampleGrouping

namespace tavo {

// The sample's name in data: its own, else its number from 1.
std::string SampleLabel(const DataSet& data, std::size_t row);

}  // namespace tavo
