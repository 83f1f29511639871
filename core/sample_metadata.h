#pragma once
// Sample metadata: a table of properties of the samples of a survey
// (habitat, treatment, plot...), one row per sample, as QIIME 2 keeps it
// (a TSV whose first column holds the sample ids, an optional "#q2:types"
// row, "#" comment lines) or as any CSV or TSV with a header whose first
// column holds the sample names. A header one cell shorter than the rows
// (R's write.table) names the columns after the row names.
//
// Values are kept as text: a column groups samples by its values, whatever
// they look like. Rows shorter than the header are read with empty values,
// as QIIME 2 reads them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/message_log.h"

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

}  // namespace tavo
