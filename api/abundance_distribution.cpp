/*
 * Turns relative abundances, a data set's own or a shuffled table's, into distribution tables and
 * their file text. Both entry points pass through one helper, which checks the input first, so a
 * refused input gives a problem and messages but no tables.
 */
#include "tavo/abundance_distribution.h"

#include "core/message_log.h"
#include "estimators/sad_tables.h"
#include "random/null_models.h"
#include "wording/plot_wording.h"

namespace tavo {
namespace {

SadOutcome DistributionOf(const char* which, const std::vector<double>& rel, double total,
                          double base) {
  SadOutcome outcome;
  outcome.problem = CheckSadInput(rel, base, total);
  outcome.ok = outcome.problem == SadCheck::kOk;
  if (!outcome.ok) {
    // This log only splits the problem's text into the lines of the outcome.
    MessageLog log;
    for (const std::string& line : SadProblemLines(outcome.problem, which, base)) log.Append(line);
    outcome.messages = log.Lines();
    return outcome;
  }
  outcome.tables = ComputeSad(rel, base, total);
  outcome.text = FormatSadFile(outcome.tables);
  return outcome;
}

}  // namespace

SadOutcome SpeciesAbundanceDistribution(const DataSet& data, double base) {
  return DistributionOf("Raw ", data.RelAbund, data.TotalInds, base);
}

SadOutcome ShuffledAbundanceDistribution(const ShuffledTable& shuffle, double base) {
  return DistributionOf("Shuffled ", shuffle.relAbund, shuffle.totalInds, base);
}

}  // namespace tavo
