#include "cli/data_commands.h"

#include <functional>
#include <optional>
#include <vector>

#include "cli/exit_status.h"
#include "cli/log_printer.h"
#include "estimators/jaccard.h"
#include "estimators/sad_tables.h"

namespace tavo {
namespace {

// The SAD display writes its file and still draws when the file cannot be
// written (the log says why); the tables alone do the same.
bool WriteSad(const char* which, const std::vector<double>& rel, const std::string& base,
              double total, MessageLog& log) {
  const std::optional<SadTables> t = SadOf(which, rel, ParseLogBase(base), total, log);
  if (!t) return false;
  WriteSadFile(*t, kSadFileName, log);
  return true;
}

int RunSad(const SadCommand& c, Session& session, Pictures* pictures) {
  if (!c.plotFile.empty()) {
    if (pictures == nullptr) return RefusePicture(session.log);
    return pictures->DrawRawSad(c, session) ? kExitSuccess : kExitFailure;
  }
  const DataSet& G = session.Data();
  return WriteSad("Raw ", G.RelAbund, c.base, G.TotalInds, session.log) ? kExitSuccess
                                                                        : kExitFailure;
}

int RunJaccard(const JaccardCommand& c, Session& session, std::FILE* out, Pictures* pictures) {
  std::vector<double> counts;
  if (!JaccardCountsOf(c.incidence, session.Data(), counts, session.log)) return kExitFailure;
  if (!c.plotFile.empty()) {
    if (pictures == nullptr) return RefusePicture(session.log);
    if (!pictures->DrawJaccard(c, session)) return kExitFailure;
  }
  for (double n : counts) std::fprintf(out, "%.0f\n", n);
  return kExitSuccess;
}

// Loads input and runs command on it. A file asked for (tavo_SAD.txt, a
// plot) that was not written fails the command even when the rest was done.
int OnLoaded(const std::string& input, const TableOptions& tableOptions, std::FILE* out,
             const std::function<int(Session&)>& command) {
  Session session;
  session.log.SetListener(
      [out](std::size_t, const std::string& appended) { PrintLogText(out, appended); });
  if (!session.Load(input, {false, tableOptions})) return kExitFailure;
  const int status = command(session);
  return session.log.UnwrittenFiles().empty() ? status : kExitFailure;
}

}  // namespace

int RefusePicture(MessageLog& log) {
  LogPrintf(log, "Can't save a plot: this program draws none (tavo-cli-plot does).\n");
  return kExitFailure;
}

bool WriteShuffledSadFile(const RunPlotRequests& r, Session& session) {
  if (!r.shuffledSad) return true;
  const ShuffledTable& last = session.lastShuffle;
  return WriteSad("Shuffled ", last.relAbund, r.base, last.totalInds, session.log);
}

int RunSadCommand(const SadCommand& c, std::FILE* out, Pictures* pictures) {
  return OnLoaded(c.input, c.tableOptions, out,
                  [&](Session& session) { return RunSad(c, session, pictures); });
}

int RunJaccardCommand(const JaccardCommand& c, std::FILE* out, Pictures* pictures) {
  return OnLoaded(c.input, c.tableOptions, out,
                  [&](Session& session) { return RunJaccard(c, session, out, pictures); });
}

}  // namespace tavo
