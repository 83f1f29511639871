#pragma once
// The species-abundance distribution of a data set: observed species per
// abundance class (classes by powers of a log base) and cumulative, beside
// the counts expected under a fitted lognormal and a fitted log-series, and
// the text of "tavo_SAD.txt" that holds them all.

#include <string>
#include <vector>

#include "estimators/sad_tables.h"  // SadTables, SadCheck, kSadFileName, WriteSadFile
#include "random/null_models.h"     // ShuffledTable
#include "tavo/data_set.h"
#include "wording/plot_wording.h"  // SadProblemLines: tavo's words for a SadCheck

namespace tavo {

struct SadOutcome {
  bool ok = false;
  // Without ok: why the abundances cannot be classed by that base, as a
  // value and as the lines tavo logs for it.
  SadCheck problem = SadCheck::kOk;
  std::vector<std::string> messages;
  SadTables tables;
  std::string text;  // of tavo_SAD.txt
};

// The distribution of the data set as loaded, classed by powers of base.
SadOutcome SpeciesAbundanceDistribution(const DataSet& data, double base);

// The distribution of a job's last shuffle (AccumulationOutcome::lastShuffle
// of tavo/run.h, or a Session's), which the messages call "Shuffled".
SadOutcome ShuffledAbundanceDistribution(const ShuffledTable& shuffle, double base);

}  // namespace tavo
