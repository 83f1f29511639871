#pragma once
// The window's diversity job as a value: what the Diversity group and the
// Actions page ask for (the samples pooled, every sample alone, or the
// samples grouped by a metadata file), taken on the window's thread with a
// copy of the data set; run on the worker through the API, with the
// window's observer; reported and drawn back on the window's thread. The
// same calls as tavo-cli's, so that the window writes the same tables.
// DiversityWindowJob makes it a job of the window's runner (window_job.h).

#include <cstdint>
#include <optional>
#include <string>

#include "app/diversity_group.h"
#include "app/graphing_commands.h"
#include "app/window_job.h"
#include "tavo/diversity.h"

namespace tavo {

struct DiversityJob {
  DataSet data;
  DiversityPageValues page;
  DiversityOptions options;
  std::string out;  // the base name of the tables
};

// The job the page asks for of data; none, with the reason in the log,
// when the metadata file or its column does not serve.
std::optional<DiversityJob> TakeDiversityJob(const DataSet& data, const DiversityPageValues& page,
                                             std::uint32_t seed, const std::string& out,
                                             MessageLog& log);

// What the progress bar counts, and how many the window knows of before
// the job has read its input (the job's first progress says how many).
WorkUnit ProgressUnit(const DiversityJob& job);
int ProgressTotal(const DiversityJob& job);
// Whether the bar and the lead line wait for the job to accept its input:
// a refusal then logs only its reasons. A grouping, read before, leads at
// once.
bool LeadsOnceAccepted(const DiversityJob& job);
// "Computing ..." as the log says it, a line.
std::string LeadLine(const DiversityJob& job);

// On the worker.
DiversityOutcome RunDiversityJob(const DiversityJob& job, const Observer& observer);

// After the job, its lines already in the log: that it was stopped, or the
// tables written, the picture drawn and that it is done.
void ReportDiversityJob(const DiversityJob& job, const DiversityOutcome& outcome,
                        const PlotTarget& target, MessageLog& log);

// The job the page asks for, as a job of the window's runner; none, with
// the reason in the log, when it cannot be taken (TakeDiversityJob).
std::optional<WindowJob> DiversityWindowJob(const DataSet& data, const DiversityPageValues& page,
                                            std::uint32_t seed, const std::string& out,
                                            const JobScreen& screen);

}  // namespace tavo
