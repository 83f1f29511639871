#include "tavo/abundance_distribution.h"

#include "core/message_log.h"

namespace tavo {

SadOutcome SpeciesAbundanceDistribution(const DataSet& data, double base) {
  SadOutcome outcome;
  MessageLog log;
  std::optional<SadTables> tables = SadOf("Raw ", data.RelAbund, base, data.TotalInds, log);
  outcome.messages = log.Lines();
  if (!tables) return outcome;
  outcome.ok = true;
  outcome.text = FormatSadFile(*tables);
  outcome.tables = std::move(*tables);
  return outcome;
}

}  // namespace tavo
