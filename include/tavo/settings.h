#pragma once
// The settings of a randomized accumulation job (tavo/run.h): how the
// samples and individuals are shuffled, how many runs, which estimators,
// which output files, and the seed the job starts from. A RunSettings made
// with {} holds the defaults tavo-cli starts from (one run, seed 0, no
// shuffling, cutoff 10, output name "temp", a ".sum" file beside the
// ".out").
//
// Validation checks a request against the data set it is for and returns
// the settings as the job reads them (at least one run, the cutoff capped at
// the number of samples) with every rule the request breaks, as values: the
// setting, the rule and the value asked for. ProblemLines and ProblemText
// give tavo's own words for one, the text its window and tavo-cli log, so
// that a binding can raise with the same message.
//
// A person types the seed: ParseSeedText reads it, and SeedToStart makes
// the checks a front end makes before it starts a job its user asked for,
// in the order the user has always met them.
//
// This header needs nothing but the standard library (and the API's message
// log, tavo/message_log.h).

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tavo/message_log.h"

namespace tavo {

struct DataSet;

// The null models a job can apply when it shuffles individuals. The numbers
// are those the ".out" header prints under "shuffleoption"; kNone is a
// request that names no method (refused when individuals are shuffled).
enum class ShuffleMethod : std::int32_t {
  kNone = -1,
  kRetainSampleSizes = 0,
  kMakeSamplesIID = 1,
  kMakePatchy = 2,
  kMakeAggregated = 3,
  kMakeSamplesExchangeable = 4
};

// One of the five methods (not "none", not a stray number).
constexpr bool IsShuffleMethod(ShuffleMethod m) {
  return m >= ShuffleMethod::kRetainSampleSizes && m <= ShuffleMethod::kMakeSamplesExchangeable;
}

// Bounds of the settings that take a number from a range.
inline constexpr std::int32_t kMinRareInfreqCut = 5;
inline constexpr std::int32_t kMaxRareInfreqCut = std::numeric_limits<std::int32_t>::max();
inline constexpr double kMinPatchiness = 0.0;
inline constexpr double kMaxPatchiness = 1.0;
inline constexpr double kMinAggregNB_k = 1e-7;
inline constexpr double kMaxAggregNB_k = 1e308;

// A caller fills one with what it asks for (the member initialisers are the
// defaults); validation returns it as the computation reads it.
struct RunSettings {
  bool ShufInds = false;     // shuffle individuals under ShuffleOption
  bool NoReplace = false;    // resample individuals without replacement
  bool ShufSamples = false;  // shuffle the order of the samples
  std::int32_t RareInfreqCut = 10;
  std::int32_t Runs = 1;
  ShuffleMethod ShuffleOption = ShuffleMethod::kRetainSampleSizes;
  double Patchiness = 0.0;  // kMakePatchy
  double AggregNB_k = 1.0;  // kMakeAggregated
  bool CalcF3F5F6 = true;
  bool CalcMMFitted = true;
  bool RecalcC = true;   // ACE/ICE: recalculate the coverage
  bool RecalcCV = true;  // ACE/ICE: recalculate the coefficient of variation
  bool Interpolate = true;
  bool SepOutfiles = false;
  bool SummaryFile = true;
  bool ShufOnlyPooled = false;
  bool ShufIncOnly = false;
  std::int32_t ForceInds = 0;  // 0: the data set's own number of individuals
  // The job's seed: the accumulation job keeps it here, with the settings
  // its ".out" header prints, rather than beside them.
  std::uint32_t Seed = 0;
  std::string OutputName = "temp";
  bool SaveOtherFiles = false;
  bool CurveCsv = false;  // also write OutputName<f>_curve.csv

  // Lengths of the abundance-class and incidence-class arrays, derived by
  // validation: the cutoff + 1 before and after its reduction to QdMax.
  // 64-bit because the cutoff may be as large as INT32_MAX.
  std::int64_t FreqClasses = 0;
  std::int64_t UbiqClasses = 0;
};

// The name of output file f of a job: OutputName, f in decimal, and the
// extension (".out", ".sum", "_curve.csv").
std::string ReportFileName(const std::string& outputName, std::int32_t f, const char* extension);

// The settings tavo-cli starts from before its flags change them.
inline RunSettings DefaultRunSettings() { return {}; }

// The setting a problem is about.
enum class Setting {
  kShufInds,
  kNoReplace,
  kRareInfreqCut,
  kShuffleOption,
  kPatchiness,
  kAggregNB_k,
  kShufOnlyPooled,
  kShufIncOnly,
  kForceInds,
  kOutputName,
};

// The rule a setting breaks, in check order. The rules up to and including
// kIncidencesForceAboveTotal come before the confirmation, the rest after.
enum class SettingRule {
  kCutoffOutOfRange,
  kPatchinessOutOfRange,
  kAggregationOutOfRange,
  kVectorNeedsShuffledIndividuals,
  kVectorWithOnlyPooled,
  kShuffleMethodMissing,
  kIncidencesOfVector,
  kIncidencesOfAbundances,
  kIncidencesMethod,
  kIncidencesForceAboveTotal,
  kOutputNameEmpty,
  kForceNegative,
  kForceWithIncidencesOnly,
  kForceWithOnlyPooled,
  kForceWithoutShuffledIndividuals,
  kForceWithoutReplacement,
  kForceWithExchangeable,
};

struct SettingProblem {
  Setting setting;
  SettingRule rule;
  // The setting's value as requested: numbers as they are, flags and methods
  // by their number, a text by its length.
  double value = 0.0;

  bool operator==(const SettingProblem&) const = default;
};

// The checks run in a fixed order and every one that fails is listed, in
// that order: a caller that stops at the first reports what an interactive
// Run has always reported. One combination ("Shuffle only pooled" with both
// shuffles) is allowed but surprising, so the check also says whether the
// caller should ask before going on; that question belongs between the
// checks on the shuffles and those on the output name and ForceInds.
struct SettingsCheck {
  RunSettings settings;                  // as the computation uses them
  std::vector<SettingProblem> problems;  // every failed check, in order
  // The request shuffles only the pooled samples, individuals and the sample
  // order together: the caller should have it confirmed.
  bool askShuffleOnlyPooled = false;
};

// Checks `requested` against `data`, which must be loaded. Never fails
// itself: the problems say what is wrong.
SettingsCheck ValidateSettings(const DataSet& data, const RunSettings& requested);

// Whether validation accepted the request: a job runs only such settings.
inline bool Accepted(const SettingsCheck& check) { return check.problems.empty(); }

// Whether a problem is reported before the confirmation is asked for.
constexpr bool PrecedesConfirmation(SettingRule rule) {
  return rule <= SettingRule::kIncidencesForceAboveTotal;
}

// The question asked before a job that shuffles only the pooled samples
// after shuffling both samples and individuals.
inline constexpr const char* kShuffleOnlyPooledConfirmation =
    "You have selected Shuffle Only Pooled and are shuffling both samples and individuals. "
    "Shuffling of quadrats will occur FIRST, and will include ALL quadrats. Then, shuffling of "
    "individuals will proceed, following Shuffle Only Pooled rules.";

// tavo's words for problem: its lines, each ended by a line feed except
// where the next message is to continue the line, as the log takes them.
std::vector<std::string> ProblemLines(const SettingProblem& problem);
// The lines as one text, without the last line feed: what the log shows.
std::string ProblemText(const SettingProblem& problem);
// Appends the lines of problem to log.
void LogProblem(const SettingProblem& problem, MessageLog& log);

// The seed as a person types it: an unsigned decimal number from 0 to
// 4294967295, blanks around it allowed; anything else (a sign, letters, a
// value too large) gives no seed, so that a job never starts from a number
// the user did not type.
std::optional<std::uint32_t> ParseSeedText(const std::string& text);
// ParseSeedText, with the reason in the log when the text gives no seed.
std::optional<std::uint32_t> ReadSeedText(const std::string& text, MessageLog& log);
// The seed as a front end shows it.
std::string SeedText(std::uint32_t seed);

// Asked when "Shuffle only pooled", "Shuffle individuals" and "Shuffle
// sample order" are all on: true to go on, false to give the job up without
// a word. An empty callback counts as going on.
using ConfirmCallback = std::function<bool()>;

// What a front end checks before it starts the job its user asked for, in
// this order: the problems of check that come before the confirmation, the
// confirmation where it is due, the other problems, then the seed typed as
// seedText. The first problem, or the seed's, is logged in tavo's words.
// The seed to start from, or none when the job is not to start.
std::optional<std::uint32_t> SeedToStart(const SettingsCheck& check, const std::string& seedText,
                                         const ConfirmCallback& confirm, MessageLog& log);

}  // namespace tavo
