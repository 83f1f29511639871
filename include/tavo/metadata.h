#pragma once
// Sample metadata and the grouping of a data set's samples by one of its
// columns: read a metadata file (QIIME 2's layout, or any CSV or TSV whose
// first column holds the sample names), match its rows to the samples of a
// loaded data set by name, and group the samples by a column's values, each
// value one assemblage. The log holds what tavo's front ends show: the
// refusals, and the notes on rows ignored and samples left out.

#include <string>

#include "core/message_log.h"      // MessageLog
#include "core/sample_groups.h"    // SampleGrouping, GroupSamples
#include "core/sample_metadata.h"  // SampleMetadata, ReadSampleMetadata
#include "tavo/data_set.h"

namespace tavo {

// Reads the metadata file at path; false, with the reason logged, when it
// cannot be read or is no metadata table.
bool LoadSampleMetadata(const std::string& path, SampleMetadata& metadata, MessageLog& log);

// LoadSampleMetadata, then GroupSamples by column.
bool GroupSamplesByMetadata(const DataSet& data, const std::string& path, const std::string& column,
                            SampleGrouping& grouping, MessageLog& log);

// The same from the text of a metadata table (a binding's data frame
// written out).
bool GroupSamplesByMetadataText(const DataSet& data, const std::string& text,
                                const std::string& column, SampleGrouping& grouping,
                                MessageLog& log);

}  // namespace tavo
