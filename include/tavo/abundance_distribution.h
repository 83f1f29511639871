#pragma once
// The species-abundance distribution of a data set: observed species per
// abundance class (classes by powers of a log base) and cumulative, beside
// the counts expected under a fitted lognormal and a fitted log-series, and
// the text of "tavo_SAD.txt" that holds them all.
//
// A base that is no number above 1, or one so close to 1 that it would
// make more than kMaxSadClasses classes, is refused: the outcome says
// which, and carries tavo's lines for it.

#include <string>
#include <vector>

#include "tavo/data_set.h"
#include "tavo/message_log.h"

namespace tavo {

inline constexpr const char* kSadFileName = "tavo_SAD.txt";

// The two tables, before any plot scaling.
struct SadTables {
  double base = 0.0;
  double mean = 0.0;      // lognormal mean of log abundance, in log-base units
  double variance = 0.0;  // and its variance
  // Per class, at the class boundaries (abundances, not logs).
  std::vector<double> edges;
  std::vector<double> counts;  // observed species; the last class stays empty
  std::vector<double> lnClass;
  std::vector<double> lsClass;
  // Cumulative, at each distinct positive abundance in ascending order.
  std::vector<double> values;
  std::vector<double> cumObs;
  std::vector<double> lnCum;
  std::vector<double> lsCum;
};

// A base barely above 1 would make millions of classes (and bars).
inline constexpr double kMaxSadClasses = 10000;

// Why abundances cannot be classed by a base.
enum class SadCheck {
  kOk,
  kBaseNotAboveOne,  // not a number above 1
  kTooManyClasses,   // more than kMaxSadClasses
};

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

// A job's last shuffle (AccumulationOutcome::lastShuffle of tavo/run.h).
struct ShuffledTable;

// The distribution of a job's last shuffle, which the messages call
// "Shuffled".
SadOutcome ShuffledAbundanceDistribution(const ShuffledTable& shuffle, double base);

// Replaces the file at path with the text of "tavo_SAD.txt" for t; false,
// logged, when it cannot be written.
bool WriteSadFile(const SadTables& t, const std::string& path, MessageLog& log);

// Reads the "Log base" a user typed as its leading decimal number, 0 (which
// the distributions refuse) if none.
double ParseLogBase(const std::string& text);

}  // namespace tavo
