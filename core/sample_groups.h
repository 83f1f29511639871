#pragma once
// Samples grouped by a column of their metadata: each value of the column
// one group (a habitat, a treatment), matched to the samples of a data set
// by name. A sample with no name in the data set is matched by its number
// from 1, the label tavo gives it elsewhere.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/message_log.h"
#include "core/sample_metadata.h"
#include "tavo/sample_grouping.h"  // SampleGroup, SampleGrouping

namespace tavo {

// The sample's name in data: its own, else its number from 1.
std::string SampleLabel(const DataSet& data, std::size_t row);

// Groups the samples of data by the column of metadata. False, logged,
// when the column does not exist or a sample of data has no metadata row;
// the notes on ignored rows and left-out samples are logged too.
bool GroupSamples(const DataSet& data, const SampleMetadata& metadata, const std::string& column,
                  SampleGrouping& grouping, MessageLog& log);

}  // namespace tavo
