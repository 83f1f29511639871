/*
 * Builds the text of a data set in three layouts, returned as strings for the caller to write. The
 * matrix and vector layouts share the two opening lines from TitleAndSizes; the CSV layout has
 * names instead.
 */
#include "core/table_text.h"

#include "core/csv_text.h"
#include "core/dataset_ops.h"
#include "core/message_log.h"
#include "core/qa_file.h"

namespace tavo {
namespace {

std::string TitleAndSizes(const DataSet& data) {
  // Species come first: 3 species in 2 samples give "3 2".
  return data.Title + "\n" + FormatString("%d %d\n", data.SpMax, data.QdMax);
}

}  // namespace

std::string MatrixFileText(const DataSet& data) {
  std::string text = TitleAndSizes(data);
  for (const auto& row : data.Matrix) {
    for (std::size_t s = 0; s < row.size(); ++s) {
      if (s > 0) text += ' ';
      text += std::to_string(row[s]);
    }
    text += '\n';
  }
  return text;
}

std::string VectorFileText(const DataSet& data) { return TitleAndSizes(data) + QAFileRows(data); }

std::string CsvTableText(const DataSet& data) {
  // An empty quoted cell stands over the sample names, so the header has as many cells as the
  // rows.
  std::string text = "\"\"";
  for (std::int32_t s = 0; s < data.SpMax; ++s) {
    text += ',';
    text += CsvQuoted(SpeciesName(data, s));
  }
  text += '\n';
  for (std::int32_t q = 0; q < data.QdMax; ++q) {
    text += CsvQuoted(SampleName(data, q));
    for (std::int32_t cell : data.Matrix[q]) {
      text += ',';
      text += std::to_string(cell);
    }
    text += '\n';
  }
  return text;
}

}  // namespace tavo
