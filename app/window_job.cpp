/*
 * Words for the window's close question and progress bar, each picked by a switch that falls
 * through to a usable text.
 */
#include "app/window_job.h"

namespace tavo {

QString CloseQuestion(JobKind kind) {
  switch (kind) {
    case JobKind::kRun:
      return QStringLiteral("A Run is working. Stop it and quit?");
    case JobKind::kDiversity:
      return QStringLiteral("The diversity analysis is working. Stop it and quit?");
    case JobKind::kComparison:
      // The return after the switch serves this kind, so every path returns a question.
      break;
  }
  return QStringLiteral("The comparison is working. Stop it and quit?");
}

QString ProgressFormat(WorkUnit unit) {
  const char* counted = "run";
  switch (unit) {
    case WorkUnit::kRun:
      break;
    case WorkUnit::kReplicate:
      counted = "replicate";
      break;
    case WorkUnit::kSample:
      counted = "sample";
      break;
    case WorkUnit::kGroup:
      counted = "group";
      break;
    case WorkUnit::kPairBlock:
      counted = "block";
      break;
  }
  // arg() fills only %1; QProgressBar itself replaces %v and %m with its value and maximum, so
  // kPairBlock at 3 of 10 shows "block 3 of 10".
  return QStringLiteral("%1 %v of %m").arg(QLatin1String(counted));
}

}  // namespace tavo
