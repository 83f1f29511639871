/*
 * Gives controls a tool tip by looking up their visible or accessible label in a fixed table.
 * ApplyControlTips walks the widgets below a root, LabelOf reduces each control to its plain
 * label, and Tips supplies the text. The link between control and tip is the label's exact
 * wording, so renaming a control without changing its key here leaves it without a tip, and no
 * error tells of it. The controls must exist and carry their labels before the walk.
 */
#include "app/control_tips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace tavo {
namespace {

// Labels as shown, without their mnemonic marks.
const QHash<QString, QString>& Tips() {
  // Built at the first call and kept for the rest of the program, so no strings are constructed
  // before main starts. Keys are compared exactly, including case and punctuation: "# Runs" is
  // found, "# runs" is not. Controls that share a label share its tip, so a label that means
  // different things in two places needs a tip set on the control itself.
  static const QHash<QString, QString> tips = {
      {"Load Input File...", "Load a survey: a matrix (.prn), vector (.vec) or community table"},
      {"Shuffle sample order", "Accumulate the samples in a new random order in every run"},
      {"Shuffle individuals", "Reassign the individuals to samples under the method below"},
      {"Retain sample sizes", "Each sample keeps its number of individuals"},
      {"Make samples IID", "Every sample drawn alike from the pooled abundances"},
      {"Make patchy w/p=",
       "Patchy placement: p (0 to 1) is how strongly a species clumps in few samples"},
      {"Make aggregated w/neg. binom. k=",
       "Aggregated placement: negative binomial k, smaller for stronger clumping"},
      {"Make samples exchangeable", "Individuals dealt out to samples without replacement"},
      {"Sample w/rplcmnt", "Draw individuals with replacement (sample with replacement)"},
      {"# Runs", "How many randomized runs to average (1 or more)"},
      {"Random Seed", "Where the random numbers start: the same seed repeats a Run exactly"},
      {"Output File", "Base name of the reports: NAME0.out and NAME0.sum"},
      {"Run", "Start the runs; while they work, stop them after the run in progress"},
      {"Shuffle only pooled", "Shuffle individuals at every point of the curve, from the pool"},
      {"Force # Inds", "Make every shuffled sample this many individuals (0: off)"},
      {"Shuffle incidences only", "Shuffle presences, not abundances (0/1 data only)"},
      {"Interpolate between jackknife orders",
       "Burnham and Overton: interpolate between the chosen jackknife order and the next"},
      {"Calc F3, F5, F6 estimators", "Fit the three saturation curves to the mean curve"},
      {"Calc MM Fitted", "Fit the Michaelis-Menten curve to the mean curve"},
      {"Rare/Infrequent Cutoff",
       "Species with at most this many individuals (samples) count as rare (infrequent)"},
      {"Method", "How ACE and ICE recompute coverage and the coefficient of variation"},
      {"Separate output file for each run", "One .out (and .sum) file per run"},
      {"Output summary file (.SUM)", "Also write the summary at all samples pooled"},
      {"Save other output files (.vec,.prn,.sad,.dbg)",
       "Also write the quadrat file, the last shuffle (shuf.prn) and the others"},
      {"Tidy curve table (_curve.csv)", "Also write the curves as one tidy CSV table"},
      {"Display Results", "Draw the curves of the last Run"},
      {"Sobs", "Observed species"},
      {"Orig. Sobs", "Observed species in the samples' original order"},
      {"Inds", "Individuals pooled"},
      {"Fisher's alpha", "Fisher's alpha of the log series"},
      {"Mich.-Menten", "Michaelis-Menten estimate at every point"},
      {"M-M Fitted", "Michaelis-Menten curve fitted to the mean curve"},
      {"Chao1", "Abundance-based Chao1"},
      {"Chao2", "Incidence-based Chao2"},
      {"ACE", "Abundance-based coverage estimator"},
      {"ICE", "Incidence-based coverage estimator"},
      {"Bootstrap", "Bootstrap estimator"},
      {"Lognormal", "Lognormal estimator"},
      {"Jack1", "First-order jackknife"},
      {"Jack2", "Second-order jackknife"},
      {"BO", "Burnham and Overton's choice among the jackknives"},
      {"F3", "Saturation curve F3 fitted to the mean curve"},
      {"F5", "Saturation curve F5 fitted to the mean curve"},
      {"F6", "Saturation curve F6 fitted to the mean curve"},
      {"Frequency (singletons, doubletons...)", "Species with 1, 2, ... individuals"},
      {"Ubiquity (uniques, duplicates...)", "Species in 1, 2, ... samples"},
      {"Raw SAD", "Species-abundance distribution of the loaded survey (writes tavo_SAD.txt)"},
      {"Shuffled SAD", "Species-abundance distribution of the last shuffle"},
      {"Log base", "Base of the abundance classes (octaves for 2)"},
      {"Incidence-based", "Histogram of Jaccard indices between species from presences"},
      {"Abundance-based", "Histogram of Jaccard indices between species from abundances"},
      {"Display Legend", "Show the legend with each curve's final value"},
      {"Overlay new plot on existing plot", "Draw the next Run's curves over the ones shown"},
      {"Legend outside the plot", "Put the legend beside the frame instead of in it"},
      {"Light background", "Dark curves on white instead of the classic dark look"},
  };
  return tips;
}

// The accessible name comes first because an edit box or a list has no caption of its own; what it
// holds is the user's entry. Buttons without such a name fall back on their text. An edit box
// without one yields an empty label, which has no entry in the table. A mnemonic mark is dropped,
// so "&Run" is looked up as "Run".
QString LabelOf(const QWidget& w) {
  QString label = w.accessibleName();
  if (const auto* b = qobject_cast<const QAbstractButton*>(&w); b && label.isEmpty())
    label = b->text();
  return label.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
      .remove(QLatin1Char('&'))
      .remove(QLatin1Char('\x01'));
}

}  // namespace

// The search goes through the whole tree below root but leaves out root itself. Widgets added
// later need another call, which is harmless for the earlier ones, since a control that already
// has a tip is passed over.
void ApplyControlTips(QWidget& root) {
  for (QWidget* w : root.findChildren<QWidget*>()) {
    // An editable list contains an edit box of its own as a child. That inner box is left out
    // here, because the list around it is the control that carries the label.
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                         (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parent()));
    // Tips set by a page win over the table, as with the Diversity group's controls, which set
    // theirs when they are built.
    if (!control || !w->toolTip().isEmpty()) continue;
    const auto tip = Tips().constFind(LabelOf(*w));
    // An unknown label ends the lookup at constEnd, which must not be dereferenced; the control
    // then simply stays without a tip.
    if (tip != Tips().constEnd()) w->setToolTip(*tip);
  }
}

}  // namespace tavo
