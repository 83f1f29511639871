/*
 * Joins shard tables by byte offsets, without parsing their CSV rows. MergeShards parses each
 * manifest, holds it against the first shard's, and lays its samples out as Blocks in one multimap
 * keyed by row. Only when every row is known to occur exactly once does Joined copy the slices
 * out. Shards point into the caller's files and Blocks into the shards' manifests, so neither may
 * change before the merge ends.
 */
#include "jobio/shard_merge.h"

#include <fstream>
#include <map>
#include <sstream>

#include "jobio/diversity_shard.h"

namespace tavo {
namespace {

std::optional<std::string> ReadWhole(const std::string& path, MessageLog& log) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail state of text, not of in, so it comes back as an empty string and
  // not as an error.
  if (in) text << in.rdbuf();
  if (!in) {
    LogPrintf(log, "Error opening file '%s' for reading.\n", path.c_str());
    return std::nullopt;
  }
  return text.str();
}

struct Shard {
  const ShardFiles* files;
  ShardManifest manifest;
};

// The samples of a shard's manifest, each where its rows begin in the
// shard's tables.
struct Block {
  std::size_t shard = 0;
  std::size_t curves = 0, asymptotic = 0, coverage = 0;  // offsets
  const ShardSample* sample = nullptr;
};

// Counts the newline too. A table without one is all header, and an empty table gives 0, so a
// shard without coverage starts and ends at offset 0.
std::size_t HeaderLength(const std::string& table) {
  const std::size_t end = table.find('\n');
  return end == std::string::npos ? table.size() : end + 1;
}

bool SameJob(const Shard& first, const Shard& other, MessageLog& log) {
  const char* a = first.files->name.c_str();
  const char* b = other.files->name.c_str();
  if (first.manifest.table != other.manifest.table ||
      first.manifest.samples != other.manifest.samples) {
    LogPrintf(log, "Error: shards %s and %s come from different tables.\n", a, b);
    return false;
  }
  if (first.manifest.options != other.manifest.options ||
      first.manifest.coverage != other.manifest.coverage) {
    LogPrintf(log, "Error: shards %s and %s were made with different options or seeds.\n", a, b);
    return false;
  }
  return true;
}

// Where every sample's rows lie; false, with the shard named, when its
// tables are not the lengths its manifest gives.
bool AddBlocks(const std::vector<Shard>& shards, std::size_t k, std::multimap<int, Block>& blocks,
               MessageLog& log) {
  const DiversityTables& t = shards[k].files->tables;
  // Running offsets, first just past the headers. With a header of 20 bytes and samples of 100 and
  // 50, the blocks begin at 20 and 120 and the offset ends at 170, which must be the table's size.
  Block at{k, HeaderLength(t.curves), HeaderLength(t.asymptotic), HeaderLength(t.coverage)};
  for (const ShardSample& s : shards[k].manifest.rows) {
    at.sample = &s;
    blocks.emplace(s.sample, at);
    at.curves += s.curves;
    at.asymptotic += s.asymptotic;
    at.coverage += s.coverage;
  }
  if (at.curves == t.curves.size() && at.asymptotic == t.asymptotic.size() &&
      at.coverage == t.coverage.size())
    return true;
  LogPrintf(log, "Error: the tables of shard %s are not those its manifest describes.\n",
            shards[k].files->name.c_str());
  return false;
}

// Needs ascending rows. They count from 0 and the text from 1, with runs folded: 0, 1, 2, 5 gives
// "1 to 3, 6".
std::string Spans(const std::vector<int>& rows) {
  std::string text;
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(rows[i] + 1);
    if (j > i) text += " to " + std::to_string(rows[j] + 1);
    i = j + 1;
  }
  return text;
}

// Every row of the table in exactly one shard; the others named.
bool EachSampleOnce(const std::vector<Shard>& shards, const std::multimap<int, Block>& blocks,
                    MessageLog& log) {
  std::string twice;
  std::vector<int> missing;
  for (int row = 0; row < shards.front().manifest.samples; ++row) {
    const auto [begin, end] = blocks.equal_range(row);
    if (begin == end) missing.push_back(row);
    // The empty range is tested first because std::next must not step past the end of the map.
    if (begin == end || std::next(begin) == end) continue;
    if (!twice.empty()) twice += ", ";
    twice += begin->second.sample->label + " (shards ";
    // Equal keys keep their order of insertion, so the shards are named in the order they were
    // given; a row listed twice in one manifest names that shard twice.
    for (auto b = begin; b != end; ++b) {
      if (b != begin) twice += ", ";
      twice += shards[b->second.shard].files->name;
    }
    twice += ")";
  }
  if (!twice.empty()) LogPrintf(log, "Error: samples in more than one shard: %s.\n", twice.c_str());
  if (!missing.empty())
    LogPrintf(log, "Error: the samples of rows %s are in no shard.\n", Spans(missing).c_str());
  // The loop looks up only rows below the table's size, so a row past the end needs its own test.
  // The map is sorted, and its last key settles it.
  const bool outside = !blocks.empty() && blocks.rbegin()->first >= shards.front().manifest.samples;
  if (outside) LogPrintf(log, "Error: a shard names a row beyond the table.\n");
  return twice.empty() && missing.empty() && !outside;
}

// The whole job refuses a table of which no sample can be analysed, and so
// does the merge of its shards, though each shard alone may hold none.
bool SomeSampleAnalysed(const std::multimap<int, Block>& blocks, MessageLog& log) {
  for (const auto& [row, b] : blocks)
    if (b.sample->analysed) return true;
  LogPrintf(log, "Error: no sample has 2 or more individuals.\n");
  return false;
}

DiversityTables Joined(const std::vector<Shard>& shards, const std::multimap<int, Block>& blocks) {
  const DiversityTables& head = shards.front().files->tables;
  DiversityTables whole{head.curves.substr(0, HeaderLength(head.curves)),
                        head.asymptotic.substr(0, HeaderLength(head.asymptotic)),
                        head.coverage.substr(0, HeaderLength(head.coverage)), ""};
  // The map runs in ascending row, which is what puts the samples in table order. A sample of
  // length 0 at the end of a table has an offset equal to the table's size, which append accepts.
  for (const auto& [row, b] : blocks) {
    const DiversityTables& t = shards[b.shard].files->tables;
    whole.curves.append(t.curves, b.curves, b.sample->curves);
    whole.asymptotic.append(t.asymptotic, b.asymptotic, b.sample->asymptotic);
    whole.coverage.append(t.coverage, b.coverage, b.sample->coverage);
  }
  return whole;
}

}  // namespace

std::optional<ShardFiles> ReadShardFiles(const std::string& name, MessageLog& log) {
  ShardFiles files{name, "", {}};
  // All three are read before any is tested, so that one call logs each file that cannot be
  // opened.
  const auto manifest = ReadWhole(name + "_shard.txt", log);
  const auto curves = ReadWhole(name + "_curves.csv", log);
  const auto asymptotic = ReadWhole(name + "_asymptotic.csv", log);
  if (!manifest || !curves || !asymptotic) return std::nullopt;
  files.manifest = *manifest;
  files.tables = {*curves, *asymptotic, "", ""};
  const auto parsed = ParseManifest(*manifest);
  // A manifest that does not parse is passed on as text, and MergeShards refuses it by name.
  // Without the coverage flag a NAME_coverage.csv on disk is not read.
  if (!parsed || !parsed->coverage) return files;
  const auto coverage = ReadWhole(name + "_coverage.csv", log);
  if (!coverage) return std::nullopt;
  files.tables.coverage = *coverage;
  return files;
}

std::optional<DiversityTables> MergeShards(const std::vector<ShardFiles>& files, MessageLog& log) {
  std::vector<Shard> shards;
  for (const ShardFiles& f : files) {
    std::optional<ShardManifest> manifest = ParseManifest(f.manifest);
    if (!manifest) {
      LogPrintf(log, "Error: %s_shard.txt is not the manifest of a shard.\n", f.name.c_str());
      return std::nullopt;
    }
    shards.push_back({&f, std::move(*manifest)});
  }
  if (shards.empty()) {
    LogPrintf(log, "Error: no shard to merge.\n");
    return std::nullopt;
  }
  std::multimap<int, Block> blocks;
  for (std::size_t k = 0; k < shards.size(); ++k) {
    // The first shard is also compared with itself, which passes, so its blocks are added like the
    // others'.
    if (!SameJob(shards.front(), shards[k], log) || !AddBlocks(shards, k, blocks, log))
      return std::nullopt;
  }
  // A table of 0 samples passes the first check, having no row to miss, and is refused by the
  // second.
  if (!EachSampleOnce(shards, blocks, log) || !SomeSampleAnalysed(blocks, log)) return std::nullopt;
  return Joined(shards, blocks);
}

}  // namespace tavo
