#pragma once
// The pictures of tavo-cli: what only the plotting program (tavo-cli-plot,
// which links Qt) can do. tavo-cli itself has none: a job that saves a
// picture is handed over whole to tavo-cli-plot, so a batch run without one
// never loads Qt.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/batch_job.h"
#include "cli/command_state.h"
#include "cli/compare_command.h"
#include "tavo/abundance_distribution.h"
#include "tavo/compare.h"
#include "tavo/diversity.h"

namespace tavo {

class Pictures {
 public:
  virtual ~Pictures() = default;
  // After a successful Run of the session: the results plot, saved to the
  // requests' plot file. False, with the reason in the session's log, when
  // it could not be drawn or saved.
  virtual bool DrawRunResults(const RunPlotRequests& requests, CommandState& session) = 0;
  // The SAD tables of the session's data set (shuffled: of the last
  // shuffle of its Run), saved to file.
  virtual bool DrawSad(const SadTables& tables, bool shuffled, const PictureLook& look,
                       const std::string& file, CommandState& session) = 0;
  // "jaccard --plot": the histogram of the class counts, saved.
  virtual bool DrawJaccard(const JaccardCommand& command, const std::vector<double>& counts,
                           CommandState& session) = 0;
  // "diversity --plot": the curves of the analysis of the session's data
  // set, as the job's --plot-kind asks, saved.
  virtual bool DrawDiversity(const DiversityCommand& command, const DiversityResult& result,
                             CommandState& session) = 0;
  // "diversity --per-sample --plot": every sample's curve of the order
  // given (the completeness picture: its coverage), saved.
  virtual bool DrawSampleDiversity(const DiversityCommand& command, const PerSampleDiversity& r,
                                   int order, CommandState& session) = 0;
  // "diversity --per-sample --plot-kind samples|groups": every sample's
  // estimate of the order, by its value in groupOf (per row of the table;
  // empty: one group), saved.
  virtual bool DrawSampleEstimates(const DiversityCommand& command, const PerSampleDiversity& r,
                                   const std::vector<std::string>& groupOf, int order,
                                   CommandState& session) = 0;
  // "compare --plot": the heat map of measure's matrix, saved.
  virtual bool DrawCompare(const CompareCommand& command, const CompareOutcome& outcome,
                           Measure measure, CommandState& session) = 0;
};

}  // namespace tavo
