#pragma once
// The reports of one output file's batch of runs: the ".out" and ".sum"
// texts and their tables as values (BatchReport, tavo/run_results.h), made
// from the batch's statistics. A Run writes them into the working
// directory, keeps them for its caller, or both (run_loop.h).

#include <cstdint>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/message_log.h"
#include "core/settings.h"
#include "runs/out_file.h"
#include "runs/result_records.h"
#include "runs/sum_file.h"
#include "tavo/run_results.h"  // BatchReport

namespace tavo {

// The reports of batch f from its statistics; settings carry the seed the
// batch started from, and runsHeld is the number of runs the tables hold.
BatchReport BatchReportOf(const RunStatistics& stats, const DataSet& data,
                          const RunSettings& settings, std::int32_t runsHeld, std::int32_t f);

// Writes the ".out" and then, when there is one, the ".sum" file. False,
// with a message naming the file, when either cannot be written.
bool WriteBatchReport(const BatchReport& report, MessageLog& log);

}  // namespace tavo
