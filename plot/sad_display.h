#pragma once
// The species-abundance distribution display: observed species per
// abundance class (classes by powers of the log base) as bars, the observed
// cumulative distribution as a staircase, and the counts expected under a
// fitted lognormal and a fitted log-series, per class and cumulative. All
// numbers also go to the text file "tavo_SAD.txt".

#include <cstdint>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/message_log.h"
#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"

namespace tavo {

inline constexpr const char* kSadFileName = "tavo_SAD.txt";

// The two tables of the display, before any plot scaling.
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

// The text of "tavo_SAD.txt": three parameter lines, a header, then the
// cumulative table (left four columns) and the per-class table (right four)
// side by side, the shorter padded with empty fields.
std::string FormatSadFile(const SadTables& t);

// Reads the "Log base" text as its leading decimal number, 0 if none.
double ParseLogBase(const std::string& text);

// Draws the display and writes the file at sad_path; title is the caption.
// A base that is not a number above 1 gives the messages and nothing else.
bool ShowSAD(Plot& plot, PlotKind& kind, const GraphingOptions& options,
             const std::vector<double>& rel, double base, double total, const std::string& title,
             MessageLog& log, const std::string& sad_path = kSadFileName);

// "Raw SAD": the loaded data set. Needs a loaded data set. True when drawn.
bool OnRawSAD(std::int32_t load_state, Plot& plot, PlotKind& kind, const GraphingOptions& options,
              const GlobalRecord& g, MessageLog& log, const std::string& sad_path = kSadFileName);
// "Shuffled SAD": the abundances of the last randomized run. Needs a Run.
bool OnShuffledSAD(std::int32_t load_state, Plot& plot, PlotKind& kind,
                   const GraphingOptions& options, const GlobalRecord& g, MessageLog& log,
                   const std::string& sad_path = kSadFileName);

}  // namespace tavo
