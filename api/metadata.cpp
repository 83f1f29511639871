/*
 * Reads sample metadata from a file or from text in memory, then groups a data set's samples by
 * one of its columns. The steps are chained, so grouping runs only on metadata that was read.
 */
#include "tavo/metadata.h"

#include <fstream>
#include <sstream>

#include "core/sample_groups.h"
#include "wording/metadata_wording.h"

namespace tavo {

bool LoadSampleMetadata(const std::string& path, SampleMetadata& metadata, MessageLog& log) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // An empty file ends here too: inserting a stream buffer that yields no characters sets the fail
  // state on text.
  if (!in || !(text << in.rdbuf())) {
    log.Append(MetadataFileUnreadable(path));
    return false;
  }
  return ReadSampleMetadata(text.str(), metadata, log);
}

bool GroupSamplesByMetadata(const DataSet& data, const std::string& path, const std::string& column,
                            SampleGrouping& grouping, MessageLog& log) {
  SampleMetadata metadata;
  return LoadSampleMetadata(path, metadata, log) &&
         GroupSamples(data, metadata, column, grouping, log);
}

bool GroupSamplesByMetadataText(const DataSet& data, const std::string& text,
                                const std::string& column, SampleGrouping& grouping,
                                MessageLog& log) {
  SampleMetadata metadata;
  return ReadSampleMetadata(text, metadata, log) &&
         GroupSamples(data, metadata, column, grouping, log);
}

}  // namespace tavo
