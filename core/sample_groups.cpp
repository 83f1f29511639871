/*
 * Sorts the samples of a data set into groups by their value in one metadata column. GroupSamples
 * finds the column, has MatchRows pair the samples with metadata rows by label, then builds the
 * groups in order of first appearance and logs its notes last. A column that is not found or a
 * sample without a row ends it with false and a grouping that holds no groups.
 */
#include "core/sample_groups.h"

#include <algorithm>
#include <map>
#include <optional>

namespace tavo {
namespace {

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// A survey of thousands of samples matched against the wrong metadata file
// misses every one: naming them all would fill one line of the log with
// thousands of names, so the first few stand for the rest.
constexpr std::size_t kMissingNamed = 10;

std::string ListedAtMost(const std::vector<std::string>& names, std::size_t named) {
  // With named = 10, ten names are listed in full, while twelve give the first ten followed by
  // "and 2 more".
  if (names.size() <= named) return Listed(names);
  const std::vector<std::string> first(names.begin(), names.begin() + named);
  return Listed(first) + " and " + std::to_string(names.size() - named) + " more";
}

// The metadata row of each sample of data; none when one is missing.
std::optional<std::vector<std::size_t>> MatchRows(const DataSet& data,
                                                  const SampleMetadata& metadata, MessageLog& log) {
  std::map<std::string, std::size_t> rowOf;
  // emplace keeps an existing entry, so if a name occurs twice its first row wins and the later
  // one ends up among the ignored rows.
  for (std::size_t i = 0; i < metadata.samples.size(); ++i) rowOf.emplace(metadata.samples[i], i);
  std::vector<std::size_t> rows;
  std::vector<std::string> missing;
  for (std::size_t q = 0; q < data.Matrix.size(); ++q) {
    const std::string label = SampleLabel(data, q);
    const auto it = rowOf.find(label);
    if (it == rowOf.end()) {
      missing.push_back(label);
    } else {
      rows.push_back(it->second);
    }
  }
  // Returned only when no sample is missing, so rows[q] belongs to sample q; a gap would shift the
  // samples after it.
  if (missing.empty()) return rows;
  LogPrintf(log, "Error: the metadata file has no row for sample%s %s of the table.\n",
            missing.size() == 1 ? "" : "s", ListedAtMost(missing, kMissingNamed).c_str());
  return std::nullopt;
}

void LogNotes(const SampleGrouping& grouping, MessageLog& log) {
  if (grouping.ignoredRows > 0)
    LogPrintf(log, "Note: %zu metadata row%s for samples not in the table %s ignored.\n",
              grouping.ignoredRows, grouping.ignoredRows == 1 ? "" : "s",
              grouping.ignoredRows == 1 ? "is" : "are");
  if (!grouping.leftOut.empty())
    LogPrintf(log, "Note: %zu sample%s with no value of %s left out: %s.\n",
              grouping.leftOut.size(), grouping.leftOut.size() == 1 ? "" : "s",
              grouping.column.c_str(), Listed(grouping.leftOut).c_str());
}

}  // namespace

std::string SampleLabel(const DataSet& data, std::size_t row) {
  return row < data.SampleNames.size() ? data.SampleNames[row] : std::to_string(row + 1);
}

bool GroupSamples(const DataSet& data, const SampleMetadata& metadata, const std::string& column,
                  SampleGrouping& grouping, MessageLog& log) {
  grouping = SampleGrouping{};
  const std::optional<std::size_t> c = metadata.Column(column);
  if (!c) {
    LogPrintf(log, "Error: the metadata file has no column %s (its columns: %s).\n", column.c_str(),
              Listed(metadata.columns).c_str());
    return false;
  }
  const std::optional<std::vector<std::size_t>> rows = MatchRows(data, metadata, log);
  if (!rows) return false;
  grouping.column = column;
  // Flags per row rather than a difference of sizes: two samples with the same label share one
  // metadata row, which must count as matched once.
  std::vector<bool> matched(metadata.samples.size(), false);
  for (const std::size_t row : *rows) matched[row] = true;
  grouping.ignoredRows =
      static_cast<std::size_t>(std::count(matched.begin(), matched.end(), false));
  std::map<std::string, std::size_t> groupOf;
  for (std::size_t q = 0; q < rows->size(); ++q) {
    const std::string& value = metadata.values[(*rows)[q]][*c];
    // Stored before the empty check, so valueOf has an entry for left-out samples too and stays
    // aligned with the sample index.
    grouping.valueOf.push_back(value);
    if (value.empty()) {
      grouping.leftOut.push_back(SampleLabel(data, q));
      continue;
    }
    // The index offered is that of the next new group and is used only when the value is new.
    // Values a, b, a give group a with samples 0 and 2, and group b with sample 1.
    const auto [it, added] = groupOf.emplace(value, grouping.groups.size());
    if (added) grouping.groups.push_back({value, {}});
    grouping.groups[it->second].samples.push_back(static_cast<std::int32_t>(q));
  }
  LogNotes(grouping, log);
  return true;
}

}  // namespace tavo
