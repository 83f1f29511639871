/*
 * Turns the report of a finished shuffle into log lines. LogShuffle fixes their order: the model,
 * an empty pool, the countdown, the warnings, then the totals. The flags of the report are tested
 * one by one, so several messages can appear for one shuffle, and the two closing lines are
 * written in each case.
 */
#include "runs/shuffle_log.h"

namespace tavo {
namespace {

// The line on incidences belongs to two models only; under the others ShufIncOnly leaves no trace
// in the log.
void LogModel(const RunSettings& settings, MessageLog& log) {
  switch (settings.ShuffleOption) {
    case ShuffleMethod::kRetainSampleSizes:
      LogPrintf(log, "....shuffling: making quadrats independent.\n");
      if (settings.ShufIncOnly) LogPrintf(log, "......shuffling incidences only.\n");
      break;
    case ShuffleMethod::kMakeSamplesIID:
      LogPrintf(log, "....shuffling: making quadrats independent & identically distributed.\n");
      break;
    case ShuffleMethod::kMakePatchy:
      LogPrintf(log, "....shuffling: making quadrats iid with patchiness.\n");
      break;
    case ShuffleMethod::kMakeAggregated:
      LogPrintf(log,
                "....shuffling: making quadrats iid with\n"
                "......negative binomial aggregation.\n");
      break;
    case ShuffleMethod::kMakeSamplesExchangeable:
      LogPrintf(log, "....shuffling: making quadrats exchangeable.\n");
      if (settings.ShufIncOnly) LogPrintf(log, "......shuffling incidences only.\n");
      break;
    // Logs nothing for the model, though LogShuffle still writes the rest of the report.
    case ShuffleMethod::kNone:
      break;
  }
}

// The countdown stays on one line, which the next message then closes.
void LogCountdown(const ShuffleReport& report, MessageLog& log) {
  for (const std::int32_t left : report.countdown) {
    // The marker kPickedNothing shares the list with the real counts and is printed as a word. A
    // countdown of 3, 2, 1 prints "3 2 1 ".
    if (left == ShuffleReport::kPickedNothing)
      LogPrintf(log, "error");
    else
      LogPrintf(log, "%d ", left);
  }
}

}  // namespace

void LogShuffle(const RunSettings& settings, const ShuffledTable& table, MessageLog& log) {
  const ShuffleReport& report = table.report;
  LogModel(settings, log);
  // Does not return early: the totals below still describe the table that was left.
  if (report.emptyPool)
    LogPrintf(log,
              "Error: no individuals to shuffle: every species\n"
              "..rounds to 0 individuals; the samples are left empty.\n");
  LogCountdown(report, log);
  if (report.sampleTooLarge)
    LogPrintf(log,
              "Warning: a sample is larger than the number of species\n"
              "..available to it; it keeps one individual of each.\n");
  if (report.speciesCrowded)
    LogPrintf(log,
              "Warning: a species has more individuals than there are\n"
              "..samples; it is placed once in every sample.\n");
  LogPrintf(log, "..done shuffling..Most abundant species in shuffled data has %d individuals.\n",
            report.mostAbundant);
  LogPrintf(log, "....shuffled data has %d individuals.\n", table.totalInds);
}

}  // namespace tavo
