/*
 * Checks the data set and fills the matrices in one call. A refused set returns only the log lines
 * saying why; an accepted one returns the pair indices and class counts, both computed from the
 * same matrices.
 */
#include "tavo/jaccard.h"

#include "core/message_log.h"
#include "estimators/jaccard.h"
#include "wording/plot_wording.h"

namespace tavo {

JaccardOutcome JaccardSummary(const DataSet& data, JaccardBasis basis) {
  const bool incidence = basis == JaccardBasis::kIncidence;
  JaccardOutcome outcome;
  JaccardMatrices jm;
  outcome.problem = JaccardOf(data, jm);
  outcome.ok = outcome.problem == JaccardCheck::kOk;
  if (!outcome.ok) {
    MessageLog log;
    for (const std::string& line : JaccardProblemLines(outcome.problem, incidence, data.SpMax))
      log.Append(line);
    outcome.messages = log.Lines();
    return outcome;
  }
  outcome.pairIndices = PairIndices(jm, incidence);
  outcome.classCounts = JaccardClassCounts(jm, incidence);
  return outcome;
}

}  // namespace tavo
