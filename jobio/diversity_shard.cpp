/*
 * Analyses a selection of a table's samples and describes the outcome in a text manifest, so that
 * shards made separately can be matched and merged. RowsInRange and RowsNamed turn a selection
 * into sorted rows without repeats, AnalyseShard splits those rows of a loaded table into
 * assemblages, and AnalyseShardSamples, which also takes samples read elsewhere, runs the analysis
 * and fills tables and manifest. The fingerprints in the manifest tie a shard to its table and
 * options. ManifestText and ParseManifest are two sides of one format and must change together.
 */
#include "jobio/diversity_shard.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "core/csv_text.h"
#include "core/formatted_text.h"
#include "diversity/diversity_report.h"

namespace tavo {
namespace {

// ParseManifest compares the first line with this whole text, so a change here makes manifests
// already written unreadable.
constexpr const char* kManifestTitle = "tavo per-sample diversity shard";

// FNV-1a, 64 bits: a fingerprint, not a guard against forgery.
class Fingerprint {
 public:
  // Bytes are taken one by one into the running hash, so their order counts; the product wraps at
  // 64 bits, which is defined for unsigned numbers.
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ULL;
  }
  // The length goes in before the text, so that neighbouring names cannot run together: "ab", "c"
  // and "a", "bc" hold the same letters but hash differently. It is widened to 64 bits so that the
  // width of size_t does not matter.
  void Add(const std::string& text) {
    const std::uint64_t size = text.size();
    Add(&size, sizeof size);
    Add(text.data(), text.size());
  }
  // Padded to 16 digits and free of spaces, which lets ParseManifest read it back as a single
  // word.
  std::string Hex() const {
    return FormatString("%016llx", static_cast<unsigned long long>(hash_));
  }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Doubles to the last bit, so that a level handed from shard to shard
// compares equal only when it is the same number.
std::string Exact(double x) { return SpelledNumber(x, "%.17g"); }

// Values 0, 1 and 2 spelled as whole numbers give "0,1,2"; an empty list gives an empty text.
template <class T, class Spell>
std::string Joined(const std::vector<T>& values, Spell spell) {
  std::string text;
  for (const T& v : values) {
    if (!text.empty()) text += ',';
    text += spell(v);
  }
  return text;
}

std::vector<ShardSample> SampleRows(const PerSampleDiversity& r,
                                    const std::vector<SampleAssemblage>& tooSmall) {
  std::vector<ShardSample> rows;
  // The rows are formatted here only to take their sizes for the manifest; the texts themselves
  // are dropped.
  for (const SampleDiversity& s : r.samples) {
    const std::string lead = CsvText(s.label) + ",";
    rows.push_back({s.sample, true, CurvesRows(s.result, lead).size(),
                    AsymptoticRows(s.result, lead).size(), CoverageRows(s.result, lead).size(),
                    s.label});
  }
  for (const SampleAssemblage& a : tooSmall) rows.push_back({a.sample, false, 0, 0, 0, a.label});
  // The analysed and the skipped samples come as two lists; sorting by row interleaves them again.
  // Analysed rows 0 and 2 with skipped row 1 become 0, 1, 2.
  std::sort(rows.begin(), rows.end(),
            [](const ShardSample& a, const ShardSample& b) { return a.sample < b.sample; });
  return rows;
}

// The tables of the analysed samples; only the headers when there is none.
DiversityTables ShardTables(const PerSampleDiversity& r, bool coverage) {
  // TablesOf looks at the first sample, so a shard whose samples were all too small must not reach
  // it.
  if (!r.samples.empty()) return TablesOf(r);
  const std::string head = "assemblage,";
  return {head + kCurvesHeader, head + kAsymptoticHeader,
          coverage ? head + kCoverageHeader : std::string(), std::string()};
}

bool ReadSampleLine(std::istringstream& fields, ShardSample& s) {
  std::int32_t analysed = 0;
  // From "sample 3 1 120 40 0 Lake A", whose first word the caller has taken, this reads row
  // number 3, analysed, and the sizes 120, 40 and 0.
  if (!(fields >> s.sample >> analysed >> s.curves >> s.asymptotic >> s.coverage)) return false;
  s.analysed = analysed == 1;
  // The file counts samples from 1 and the program from 0, so 3 becomes 2, and a 0 in the file
  // becomes -1 and is refused below.
  --s.sample;
  // Just the one separating space is taken, then the rest of the line, so a label keeps its own
  // spaces, leading ones included.
  return fields.get() == ' ' && std::getline(fields, s.label) && s.sample >= 0;
}

}  // namespace

// Covers the dimensions, the counts and the names, in that order. OutlineFingerprint hashes other
// things, so the two give unlike values for the same table and can be compared only with their own
// kind.
std::string TableFingerprint(const DataSet& data) {
  Fingerprint f;
  f.Add(&data.QdMax, sizeof data.QdMax);
  f.Add(&data.SpMax, sizeof data.SpMax);
  for (const auto& row : data.Matrix) f.Add(row.data(), row.size() * sizeof row[0]);
  for (const std::string& name : data.SampleNames) f.Add(name);
  for (const std::string& name : data.SpeciesNames) f.Add(name);
  return f.Hex();
}

// Takes the ids and the number of nonzero counts but no count itself, so it can be had before any
// sample is read.
std::string OutlineFingerprint(const std::vector<std::string>& observationIds,
                               const std::vector<std::string>& sampleIds, std::int64_t nnz) {
  Fingerprint f;
  f.Add(&nnz, sizeof nnz);
  for (const std::string& id : sampleIds) f.Add(id);
  for (const std::string& id : observationIds) f.Add(id);
  return f.Hex();
}

// A readable line rather than a hash. An unset endpoint or common level is spelled "-", which no
// number is. Coverage targets and levels go through Exact, since with six decimals 0.95 and
// 0.95000001 would look alike. The text must stay on one line, as the manifest gives it one.
std::string JobFingerprint(const DiversityOptions& o, std::uint32_t seed,
                           const std::optional<double>& commonLevel) {
  const auto whole = [](auto v) { return std::to_string(v); };
  return "orders=" + Joined(o.orders, whole) +
         " endpoint=" + (o.endpoint ? std::to_string(*o.endpoint) : "-") +
         " knots=" + std::to_string(o.knots) + " sizes=" + Joined(o.sizes, whole) +
         " coverage=" + Joined(o.coverageTargets, Exact) +
         " bootstrap=" + std::to_string(o.replicates) + " level=" + Exact(o.level) +
         " seed=" + std::to_string(seed) + " common=" + (commonLevel ? Exact(*commonLevel) : "-");
}

std::string ManifestText(const ShardManifest& m) {
  std::string text = std::string(kManifestTitle) + "\n";
  text += "table " + m.table + " " + std::to_string(m.samples) + "\n";
  text += "options " + m.options + "\n";
  text += std::string("coverage ") + (m.coverage ? "1" : "0") + "\n";
  for (const ShardSample& s : m.rows) {
    // The label comes last because it may hold spaces; the fields before it are numbers. Row 2,
    // analysed, with sizes 120, 40 and 0 and the label Lake A, is written as "sample 3 1 120 40 0
    // Lake A".
    text += FormatString("sample %d %d %zu %zu %zu ", s.sample + 1, s.analysed ? 1 : 0, s.curves,
                         s.asymptotic, s.coverage) +
            s.label + "\n";
  }
  return text;
}

// The four heading lines must come in the order ManifestText writes them, and one that does not
// fit gives no manifest at all rather than a partial one. A manifest without sample lines is
// accepted.
std::optional<ShardManifest> ParseManifest(const std::string& text) {
  std::istringstream lines(text);
  std::string line, key;
  if (!std::getline(lines, line) || line != kManifestTitle) return std::nullopt;
  ShardManifest m;
  std::int32_t coverage = 0;
  if (!std::getline(lines, line) || !(std::istringstream(line) >> key >> m.table >> m.samples) ||
      key != "table")
    return std::nullopt;
  if (!std::getline(lines, line) || line.rfind("options ", 0) != 0) return std::nullopt;
  // Skips the 8 characters of "options " and keeps the rest whole, because the options contain
  // spaces and reading by words would stop at the first.
  m.options = line.substr(8);
  if (!std::getline(lines, line) || !(std::istringstream(line) >> key >> coverage) ||
      key != "coverage")
    return std::nullopt;
  m.coverage = coverage == 1;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    ShardSample s;
    // An empty line has no key and is refused too; the line feed that ends the last sample makes
    // no further line.
    if (!(fields >> key) || key != "sample" || !ReadSampleLine(fields, s)) return std::nullopt;
    m.rows.push_back(std::move(s));
  }
  return m;
}

std::optional<DiversityShard> AnalyseShardSamples(const ShardSamples& samples,
                                                  const DiversityOptions& options,
                                                  const std::optional<double>& commonLevel,
                                                  std::uint32_t seed, MessageLog& log,
                                                  const PerSampleWatch& watch) {
  const SampleAssemblages& split = samples.split;
  for (const SampleAssemblage& a : split.tooSmall)
    LogPrintf(log, "Sample %s has fewer than 2 individuals; skipped.\n", a.label.c_str());
  // Checked before the analysis starts. Having no usable sample is no error here, unlike in
  // SampleAssemblagesOf: such a shard still owes the merge its headers and its skipped samples.
  if (!PerSampleDiversityFitsInMemory(split.usable, options, commonLevel.has_value(), log))
    return std::nullopt;
  DiversityShard shard;
  shard.result = AnalysePerSampleAt(split.usable, options, commonLevel, seed, watch);
  // Asked of the options, not of the results, because a shard without analysed samples has no
  // result to look at and must still know whether its coverage table has a header.
  const bool coverage = !PerSampleOptions(options, commonLevel).coverageTargets.empty();
  shard.tables = ShardTables(shard.result, coverage);
  // samples.samples is the size of the whole table, not the number of samples this shard took.
  shard.manifest = {samples.table, samples.samples, JobFingerprint(options, seed, commonLevel),
                    coverage, SampleRows(shard.result, split.tooSmall)};
  return shard;
}

std::optional<DiversityShard> AnalyseShard(const DataSet& g, const std::vector<std::int32_t>& rows,
                                           const DiversityOptions& options,
                                           const std::optional<double>& commonLevel,
                                           std::uint32_t seed, MessageLog& log,
                                           const PerSampleWatch& watch) {
  if (g.IsVectorInput) {
    LogPrintf(log, "%s", ProfileMessage(ProfileCheck::kVectorInput));
    return std::nullopt;
  }
  const ShardSamples samples{TableFingerprint(g), g.QdMax, SplitIntoAssemblages(g, rows)};
  return AnalyseShardSamples(samples, options, commonLevel, seed, log, watch);
}

std::optional<std::vector<std::int32_t>> RowsInRange(const DataSet& g, std::int64_t first,
                                                     std::int64_t last, MessageLog& log) {
  return RowsInRange(g.QdMax, first, last, log);
}

std::optional<std::vector<std::int32_t>> RowsInRange(std::int32_t samples, std::int64_t first,
                                                     std::int64_t last, MessageLog& log) {
  // Tested before the bounds, so that 5:3 is reported as an empty selection whatever the table's
  // size.
  if (first > last) {
    LogPrintf(log, "Error: the selection %lld:%lld holds no sample.\n",
              static_cast<long long>(first), static_cast<long long>(last));
    return std::nullopt;
  }
  if (first < 1 || last > samples) {
    LogPrintf(log, "Error: samples %lld to %lld are not all in the table, which holds %d.\n",
              static_cast<long long>(first), static_cast<long long>(last), samples);
    return std::nullopt;
  }
  std::vector<std::int32_t> rows;
  // Bounds count from 1 and both belong to the selection: 2:4 gives rows 1, 2 and 3. The narrowing
  // cannot overflow, since last was found to be no larger than a 32-bit sample count.
  for (std::int64_t q = first - 1; q < last; ++q) rows.push_back(static_cast<std::int32_t>(q));
  return rows;
}

std::optional<std::vector<std::int32_t>> RowsNamed(const DataSet& g,
                                                   const std::vector<std::string>& names,
                                                   MessageLog& log) {
  std::vector<std::string> labels;
  // One label for each row, in table order, so that a label's position is its row.
  for (std::size_t q = 0; q < g.Matrix.size(); ++q) labels.push_back(AssemblageLabel(g, q));
  return RowsNamed(labels, names, log);
}

std::optional<std::vector<std::int32_t>> RowsNamed(const std::vector<std::string>& labels,
                                                   const std::vector<std::string>& names,
                                                   MessageLog& log) {
  if (names.empty()) {
    LogPrintf(log, "Error: the selection holds no sample.\n");
    return std::nullopt;
  }
  std::vector<std::int32_t> rows;
  bool allFound = true;
  for (const std::string& name : names) {
    const auto at = std::find(labels.begin(), labels.end(), name);
    if (at == labels.end()) {
      LogPrintf(log, "Error: sample %s is not in the table.\n", name.c_str());
      // The loop goes on after a missing name, so that one run logs all of them.
      allFound = false;
      continue;
    }
    rows.push_back(static_cast<std::int32_t>(at - labels.begin()));
  }
  if (!allFound) return std::nullopt;
  // unique removes only neighbours that are equal, so the sort must come first. With labels A, B,
  // C, the names C, A, C give 2, 0, 2, then 0, 2, 2, then 0, 2: neither the order nor a repeat in
  // the selection changes the shard.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

}  // namespace tavo
