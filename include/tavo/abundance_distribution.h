#pragma once
// The species-abundance distribution of a data set: observed species per
// abundance class (classes by powers of a log base) and cumulative, beside
// the counts expected under a fitted lognormal and a fitted log-series, and
// the text of "tavo_SAD.txt" that holds them all.

#include <string>
#include <vector>

#include "estimators/sad_tables.h"  // SadTables, kSadFileName
#include "tavo/data_set.h"

namespace tavo {

struct SadOutcome {
  bool ok = false;
  // Without ok: why the abundances cannot be classed by that base.
  std::vector<std::string> messages;
  SadTables tables;
  std::string text;  // of tavo_SAD.txt
};

// The distribution of the data set as loaded, classed by powers of base.
SadOutcome SpeciesAbundanceDistribution(const DataSet& data, double base);

}  // namespace tavo
