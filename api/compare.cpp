/*
 * Turns samples into assemblages of species counts, compares them and words the result as a table,
 * a summary and messages. CompareSamples refuses vector input, builds the set with AssemblagesOf
 * and hands it to CompareAssemblageSet, which checks it before the worker pool is made. A failed
 * check comes back as a status and one message, without a table. WriteCompareFiles is a separate,
 * later step that works from the finished outcome and the measures recorded in it.
 */
#include "tavo/compare.h"

#include "compare/beta_report.h"
#include "threads/worker_pool.h"

namespace tavo {
namespace {

CompareStatus StatusOf(CompareCheck check) {
  switch (check) {
    case CompareCheck::kOk:
      return CompareStatus::kOk;
    case CompareCheck::kNoMeasures:
    case CompareCheck::kBadReplicates:
    case CompareCheck::kBadLevel:
      return CompareStatus::kBadOptions;
    case CompareCheck::kOneAssemblage:
      return CompareStatus::kOneAssemblage;
    case CompareCheck::kEmptyAssemblage:
      return CompareStatus::kEmptyAssemblage;
    case CompareCheck::kTooFewIndividuals:
      return CompareStatus::kTooFewIndividuals;
    case CompareCheck::kTooFewUnits:
      return CompareStatus::kTooFewUnits;
  }
  // Reached only by a value that is not listed above; it is reported as a refusal, not as kOk.
  return CompareStatus::kBadOptions;
}

std::string CheckMessage(const CheckedSet& c) {
  const std::string& a = c.assemblage;
  switch (c.check) {
    case CompareCheck::kNoMeasures:
      return "Error: no measure to compare.";
    case CompareCheck::kBadReplicates:
      return "Error: the number of bootstrap replicates must be a whole number of 0 or more.";
    case CompareCheck::kBadLevel:
      return "Error: the confidence level must be a number between 0 and 1 (both excluded).";
    case CompareCheck::kOneAssemblage:
      return "Error: a comparison needs at least 2 assemblages.";
    case CompareCheck::kEmptyAssemblage:
      return "Error: assemblage " + a + " is empty; nothing to compare.";
    case CompareCheck::kTooFewIndividuals:
      return "Error: assemblage " + a + " has fewer than 2 individuals; it cannot be compared.";
    case CompareCheck::kTooFewUnits:
      return "Error: assemblage " + a +
             " has fewer than 2 sampling units; incidence data need at least 2.";
    case CompareCheck::kOk:
      break;
  }
  return {};
}

}  // namespace

std::vector<SampleGroup> EachSampleAlone(const DataSet& data) {
  std::vector<SampleGroup> groups;
  for (std::size_t q = 0; q < data.Matrix.size(); ++q)
    groups.push_back({SampleLabel(data, q), {static_cast<std::int32_t>(q)}});
  return groups;
}

AssemblageSet AssemblagesOf(const DataSet& data, DataKind kind,
                            const std::vector<SampleGroup>& groups) {
  // The first row gives the species count for the whole table. A table without rows gives 0
  // species and so an empty count vector.
  const std::size_t species = data.Matrix.empty() ? 0 : data.Matrix[0].size();
  AssemblageSet set{kind, static_cast<std::int32_t>(species), {}};
  std::vector<std::int64_t> counts(species);
  for (const SampleGroup& g : groups) {
    // One buffer serves all the groups, so it is zeroed for each; otherwise a group would also
    // hold the counts of the groups before it.
    std::fill(counts.begin(), counts.end(), 0);
    for (std::int32_t q : g.samples)
      for (std::size_t i = 0; i < species; ++i) {
        const auto x = static_cast<std::int64_t>(data.Matrix[q][i]);
        // Abundance adds up individuals, incidence adds 1 for each sample that holds the species.
        // Cells of 3, 0 and 5 in a group's three samples give 8 as abundance and 2 as incidence.
        counts[i] += kind == DataKind::kAbundance ? x : x > 0;
      }
    // Units are the samples listed in the group, with or without species in them; abundance data
    // pass 0.
    const auto units =
        kind == DataKind::kIncidence ? static_cast<std::int64_t>(g.samples.size()) : 0;
    set.members.push_back(MakeAssemblage(g.value, counts, units));
  }
  return set;
}

CompareOutcome CompareAssemblageSet(const AssemblageSet& set, const CompareRequest& request,
                                    std::uint32_t seed) {
  CompareOutcome outcome;
  outcome.asked = request.asked;
  // The limit itself still counts as few: only a set of more than kManyAssemblages members gets
  // the reduced defaults.
  const bool many = set.members.size() > kManyAssemblages;
  CompareOptions options;
  // A small set is computed for all measures, and the request then only guides the summary and the
  // files. A large set is computed for the asked measures alone.
  options.measures = many ? request.asked : AllMeasures();
  // A replicate count in the request wins at either size. Without one, a large set gets 0
  // replicates and a small set 200.
  options.replicates = request.replicates.value_or(many ? 0 : 200);
  options.level = request.level;
  const CheckedSet checked = CheckComparison(set, options);
  if (checked.check != CompareCheck::kOk) {
    outcome.status = StatusOf(checked.check);
    outcome.messages.push_back(CheckMessage(checked));
    return outcome;
  }
  // The note explains a default, so a request that names a count, even 0, does not get it.
  if (many && !request.replicates) {
    outcome.messages.push_back("More than " + std::to_string(kManyAssemblages) +
                               " assemblages: no bootstrap (ask for one with --bootstrap B); "
                               "the table holds the measures asked for only.");
  }
  WorkerPool pool(request.threads);
  outcome.result = CompareAssemblages(set, options, seed, pool);
  outcome.table = BetaTableText(outcome.result);
  outcome.summary = CompareSummaryText(outcome.result, request.asked);
  if (outcome.result.undefinedEstimates > 0) {
    outcome.summary += std::to_string(outcome.result.undefinedEstimates) +
                       " estimates are nan: assemblages of singletons only say nothing about "
                       "shared abundance at q = 2.\n";
  }
  return outcome;
}

CompareOutcome CompareSamples(const DataSet& data, DataKind kind,
                              const std::vector<SampleGroup>& groups, const CompareRequest& request,
                              std::uint32_t seed) {
  if (data.IsVectorInput) {
    CompareOutcome refused;
    refused.status = CompareStatus::kNoCounts;
    refused.messages.push_back(
        "Error: a vector file holds relative abundances, not counts; a comparison needs a "
        "sample-by-species table of counts.");
    return refused;
  }
  return CompareAssemblageSet(AssemblagesOf(data, kind, groups), request, seed);
}

BetaFiles WriteCompareFiles(const CompareOutcome& outcome, const std::string& name, bool observed,
                            MessageLog& log) {
  // The files are written first because the list of those holding nan comes back from that call.
  const BetaFiles files = WriteBetaFiles(outcome.result, outcome.asked, observed, name, log);
  for (const std::string& path : files.undefinedIn)
    LogPrintf(log, "%s holds nan distances (undefined estimates); DistanceMatrix will refuse it.\n",
              path.c_str());
  return files;
}

}  // namespace tavo
