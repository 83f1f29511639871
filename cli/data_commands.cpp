/*
 * Runs the sad and jaccard commands and writes the shuffled distribution after a run. Both
 * commands go through OnLoaded, which makes the state, prints the log as it grows, loads the table
 * and passes the state to the command's own function. A file that could not be written is noticed
 * through the log's list of unwritten files, so the steps in between need not report it
 * themselves.
 */
#include "cli/data_commands.h"

#include <functional>
#include <vector>

#include "cli/exit_status.h"
#include "cli/log_printer.h"
#include "tavo/abundance_distribution.h"
#include "tavo/jaccard.h"

namespace tavo {
namespace {

int RunSad(const SadCommand& c, CommandState& session, Pictures* pictures) {
  // Refused before the computation, so no tavo_SAD.txt is written for a job that can't be
  // finished.
  if (!c.plotFile.empty() && pictures == nullptr) return RefusePicture(session.log);
  const SadOutcome sad = SpeciesAbundanceDistribution(session.Data(), ParseLogBase(c.base));
  AppendLines(session.log, sad.messages);
  if (!sad.ok) return kExitFailure;
  WriteSadFile(sad.tables, kSadFileName, session.log);
  if (c.plotFile.empty()) return kExitSuccess;
  return pictures->DrawSad(sad.tables, false, c.look, c.plotFile, session) ? kExitSuccess
                                                                           : kExitFailure;
}

int RunJaccard(const JaccardCommand& c, CommandState& session, std::FILE* out, Pictures* pictures) {
  const JaccardOutcome jaccard = JaccardSummary(
      session.Data(), c.incidence ? JaccardBasis::kIncidence : JaccardBasis::kAbundance);
  AppendLines(session.log, jaccard.messages);
  if (!jaccard.ok) return kExitFailure;
  // The picture comes before the counts: if it is refused or fails, no counts are printed.
  if (!c.plotFile.empty()) {
    if (pictures == nullptr) return RefusePicture(session.log);
    if (!pictures->DrawJaccard(c, jaccard.classCounts, session)) return kExitFailure;
  }
  for (double n : jaccard.classCounts) std::fprintf(out, "%.0f\n", n);
  return kExitSuccess;
}

// Loads input and runs command on it. A file asked for (tavo_SAD.txt, a
// plot) that was not written fails the command even when the rest was done.
int OnLoaded(const std::string& input, const TableOptions& tableOptions, std::FILE* out,
             const std::function<int(CommandState&)>& command) {
  CommandState session;
  session.log.SetListener([out](const std::string& appended) { PrintLogText(out, appended); });
  if (!session.Load(input, {false, tableOptions})) return kExitFailure;
  const int status = command(session);
  // WriteSadFile's result is not looked at where it is called; this test turns such a failure into
  // a failed exit status.
  return session.log.UnwrittenFiles().empty() ? status : kExitFailure;
}

}  // namespace

int RefusePicture(MessageLog& log) {
  LogPrintf(log, "Can't save a plot: this program draws none (tavo-cli-plot does).\n");
  return kExitFailure;
}

// Works on session.lastShuffle, so CommandState::NoteRun must have stored a run's outcome first.
// The result covers the tables and the picture, not the file: RunBatchJob checks the log for
// unwritten files separately.
bool ShuffledSad(const RunPlotRequests& r, CommandState& session, Pictures* pictures) {
  if (!r.shuffledSad) return true;
  const SadOutcome sad = ShuffledAbundanceDistribution(session.lastShuffle, ParseLogBase(r.base));
  AppendLines(session.log, sad.messages);
  if (!sad.ok) return false;
  // A file that cannot be written (the log says why) still leaves the
  // tables to draw.
  WriteSadFile(sad.tables, kSadFileName, session.log);
  if (r.sadPlotFile.empty() || pictures == nullptr) return true;
  return pictures->DrawSad(sad.tables, true, r.look, r.sadPlotFile, session);
}

int RunSadCommand(const SadCommand& c, std::FILE* out, Pictures* pictures) {
  // Capturing by reference is fine here because OnLoaded calls the function before it returns.
  return OnLoaded(c.input, c.tableOptions, out,
                  [&](CommandState& session) { return RunSad(c, session, pictures); });
}

int RunJaccardCommand(const JaccardCommand& c, std::FILE* out, Pictures* pictures) {
  return OnLoaded(c.input, c.tableOptions, out,
                  [&](CommandState& session) { return RunJaccard(c, session, out, pictures); });
}

}  // namespace tavo
