#pragma once
// The pictures of tavo-cli-plot: the plot flags of "run" (--plot,
// --shuffled-sad with --sad-plot) and the --plot of "sad", "jaccard",
// "diversity" and "compare" (a heat map, drawn at its own size).
// They draw with the same displays as the window, on an off-screen plot of
// the main window's initial plot size, and save the picture as PNG or PDF by
// the file name's ending. Qt is started only when something is drawn.

#include "cli/pictures.h"

namespace tavo {

class QtPictures : public Pictures {
 public:
  QtPictures();
  ~QtPictures() override;

  bool DrawRunResults(const RunPlotRequests& requests, CommandState& session) override;
  bool DrawSad(const SadTables& tables, bool shuffled, const PictureLook& look,
               const std::string& file, CommandState& session) override;
  bool DrawJaccard(const JaccardCommand& command, const std::vector<double>& counts,
                   CommandState& session) override;
  bool DrawDiversity(const DiversityCommand& job, const DiversityResult& result,
                     CommandState& session) override;
  bool DrawSampleDiversity(const DiversityCommand& job, const PerSampleDiversity& r, int order,
                           CommandState& session) override;
  bool DrawSampleEstimates(const DiversityCommand& job, const PerSampleDiversity& r,
                           const std::vector<std::string>& groupOf, int order,
                           CommandState& session) override;
  bool DrawCompare(const CompareCommand& job, const CompareOutcome& outcome, Measure measure,
                   CommandState& session) override;

 private:
  void StartGui();

  struct Gui;
  Gui* gui_ = nullptr;
};

}  // namespace tavo
