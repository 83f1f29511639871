#include "tavo/jaccard.h"

#include "core/message_log.h"

namespace tavo {

JaccardOutcome JaccardSummary(const DataSet& data, JaccardBasis basis) {
  const bool incidence = basis == JaccardBasis::kIncidence;
  JaccardOutcome outcome;
  MessageLog log;
  JaccardMatrices jm;
  outcome.ok = JaccardOf(incidence, data, jm, log);
  outcome.messages = log.Lines();
  if (!outcome.ok) return outcome;
  outcome.pairIndices = PairIndices(jm, incidence);
  outcome.classCounts = JaccardClassCounts(jm, incidence);
  return outcome;
}

}  // namespace tavo
