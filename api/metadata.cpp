#include "tavo/metadata.h"

#include <fstream>
#include <sstream>

namespace tavo {

bool LoadSampleMetadata(const std::string& path, SampleMetadata& metadata, MessageLog& log) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    LogPrintf(log, "Error opening metadata file '%s' for reading.\n", path.c_str());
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
