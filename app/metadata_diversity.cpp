/*
 * Reads the metadata file afresh on each call, to list its columns or to test it against the
 * loaded survey, and gathers the reader's messages in a local log that reaches the caller's log,
 * behind a lead line, only when the load or the grouping fails.
 */
#include "app/metadata_diversity.h"

namespace tavo {
namespace {

// The reader's own lines follow the window's lead line.
void LogRefusal(const char* lead, const MessageLog& reasons, MessageLog& log) {
  LogPrintf(log, "%s\n", lead);
  AppendLines(log, reasons.Lines());
}

// Names {"site", "depth"} give "site, depth"; an empty list gives an empty text.
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::optional<std::vector<std::string>> MetadataColumnsOf(const std::string& path,
                                                          MessageLog& log) {
  MessageLog reasons;
  SampleMetadata metadata;
  if (!LoadSampleMetadata(path, metadata, reasons)) {
    LogRefusal("Can't read the metadata file.", reasons, log);
    return std::nullopt;
  }
  if (metadata.columns.empty()) {
    LogPrintf(log, "Can't group samples by %s: it holds no column besides the sample names.\n",
              path.c_str());
    return std::nullopt;
  }
  LogPrintf(log, "Read metadata of %zu samples from %s; columns: %s.\n", metadata.samples.size(),
            path.c_str(), Listed(metadata.columns).c_str());
  return metadata.columns;
}

bool MetadataFits(const DataSet& data, const std::string& path, MessageLog& log) {
  MessageLog reasons;
  SampleMetadata metadata;
  SampleGrouping grouping;
  // The order matters: a file without columns passes before front() could touch an empty vector.
  // Otherwise a trial grouping by the first column decides, and its result is discarded.
  if (LoadSampleMetadata(path, metadata, reasons) &&
      (metadata.columns.empty() ||
       GroupSamples(data, metadata, metadata.columns.front(), grouping, reasons)))
    return true;
  const std::string lead =
      "Detached the metadata file " + path + ": it does not fit the survey loaded.";
  LogRefusal(lead.c_str(), reasons, log);
  return false;
}

}  // namespace tavo
