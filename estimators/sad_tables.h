#pragma once
// The species-abundance distribution of a data set: observed species per
// abundance class (classes by powers of the log base) and cumulative, with
// the counts expected under a fitted lognormal and a fitted log-series; and
// the text file "tavo_SAD.txt" that holds them all.

#include <string>
#include <vector>

#include "core/message_log.h"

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

// The tables for abundances total x rel[i], classed by powers of base (> 1).
SadTables ComputeSad(const std::vector<double>& rel, double base, double total);

// A base barely above 1 would make millions of classes (and bars).
inline constexpr double kMaxSadClasses = 10000;

// Why abundances cannot be classed by a base; the words are the front
// ends'.
enum class SadCheck {
  kOk,
  kBaseNotAboveOne,  // not a number above 1
  kTooManyClasses,   // more than kMaxSadClasses
};

// Whether the abundances total x rel[i] can be classed by base.
SadCheck CheckSadInput(const std::vector<double>& rel, double base, double total);

// The text of "tavo_SAD.txt": three parameter lines, a header, then the
// cumulative table (left four columns) and the per-class table (right four)
// side by side, the shorter padded with empty fields.
std::string FormatSadFile(const SadTables& t);

// Replaces the file at path with FormatSadFile(t); false, logged, when it
// cannot be written.
bool WriteSadFile(const SadTables& t, const std::string& path, MessageLog& log);

// Reads the "Log base" text as its leading decimal number, 0 if none.
double ParseLogBase(const std::string& text);

}  // namespace tavo
