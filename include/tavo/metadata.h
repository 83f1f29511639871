#pragma once
// Sample metadata and the grouping of a data set's samples by one of its
// columns: read a metadata file (QIIME 2's layout, or any CSV or TSV whose
// first column holds the sample names), match its rows to the samples of a
// loaded data set by name, and group the samples by a column's values, each
// value one assemblage. The log holds what tavo's front ends show: the
// refusals, and the notes on rows ignored and samples left out.
//
// Values are kept as text: a column groups samples by its values, whatever
// they look like. A sample with no name in the data set is matched by its
// number from 1, the label tavo gives it elsewhere.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tavo/data_set.h"
#include "tavo/message_log.h"
#include "tavo/sample_grouping.h"  // SampleGroup, SampleGrouping

namespace tavo {

struct SampleMetadata {
  std::vector<std::string> columns;              // the header past the sample-name column
  std::vector<std::string> samples;              // the first column, in file order
  std::vector<std::vector<std::string>> values;  // per sample, one per column

  // The index of the column named name, if there is one.
  std::optional<std::size_t> Column(const std::string& name) const;
  // The row of the sample named name, if there is one.
  std::optional<std::size_t> Sample(const std::string& name) const;
};

// Reads text (the whole file). False, with the reason logged (and its line
// where there is one), when it is no metadata table; metadata is then empty.
bool ReadSampleMetadata(std::string_view text, SampleMetadata& metadata, MessageLog& log);

// Reads the metadata file at path; false, with the reason logged, when it
// cannot be read or is no metadata table.
bool LoadSampleMetadata(const std::string& path, SampleMetadata& metadata, MessageLog& log);

// Groups the samples of data by the column of metadata. False, logged,
// when the column does not exist or a sample of data has no metadata row;
// the notes on ignored rows and left-out samples are logged too.
bool GroupSamples(const DataSet& data, const SampleMetadata& metadata, const std::string& column,
                  SampleGrouping& grouping, MessageLog& log);

// LoadSampleMetadata, then GroupSamples by column.
bool GroupSamplesByMetadata(const DataSet& data, const std::string& path, const std::string& column,
                            SampleGrouping& grouping, MessageLog& log);

// The same from the text of a metadata table (a binding's data frame
// written out).
bool GroupSamplesByMetadataText(const DataSet& data, const std::string& text,
                                const std::string& column, SampleGrouping& grouping,
                                MessageLog& log);

}  // namespace tavo
