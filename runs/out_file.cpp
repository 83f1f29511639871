/*
 * Turns the statistics of a batch into report text: one line of settings, one of column names,
 * then a line of fixed-width values per sample count. Columns are kept as names paired with
 * functions of q, which read the RunStatistics by reference when a row is made. OutFileTable
 * builds that list and evaluates it row by row; OutFileText puts the header line in front and
 * prints each number through FormatValue.
 */
#include "runs/out_file.h"

#include <cmath>
#include <functional>
#include <vector>

#include "core/fixed_text.h"
#include "runs/accuracy_slots.h"

namespace tavo {

// Decimals are given up one at a time until the number fits nine characters. 1234567.891 needs 11
// characters with three decimals and 10 with two, so it is written 1234567.9. The width is a
// minimum for the formatter, which is why the length has to be tested after each try.
std::string FormatValue(double v) {
  if (!std::isfinite(v)) return "        -1";
  constexpr std::size_t kWidth = 9;
  std::string text = FixedText(v, kWidth, 3);
  for (int precision = 2; text.size() > kWidth && precision >= 0; --precision)
    text = FixedText(v, kWidth, precision);
  // Reached when even the whole number is too wide: 12345678901 has 11 digits and becomes
  // 1.23e+10.
  if (text.size() > kWidth) text = FormatString("%9.2e", v);
  return " " + text;
}

// Nothing is put between the parts, so the caller supplies the dot: "run", 2 and ".out" give
// "run2.out".
std::string ReportFileName(const std::string& outputName, std::int32_t f, const char* extension) {
  return outputName + std::to_string(f) + extension;
}

// The switch has no default, which lets a compiler point out an enumerator added without a word.
// kNone and values outside the enumeration both reach the empty string at the end.
std::string ShuffleOptionWord(ShuffleMethod option) {
  switch (option) {
    case ShuffleMethod::kRetainSampleSizes:
      return "retain_samp_sizes";
    case ShuffleMethod::kMakeSamplesIID:
      return "make_iid";
    case ShuffleMethod::kMakePatchy:
      return "make_iid_patchiness";
    case ShuffleMethod::kMakeAggregated:
      return "make_iid_aggregationnb";
    case ShuffleMethod::kMakeSamplesExchangeable:
      return "exchangeable";
    case ShuffleMethod::kNone:
      break;
  }
  return "";
}

namespace {

// Estimators no version of the program computes; the header still names
// them, with the values they always had, so that older readers of the file
// find every key they expect.
constexpr int kCalcTEst = 0;
constexpr int kCalcTEst2 = 0;
constexpr int kCalcTM1m = 0;
constexpr int kTM1mStep = 1;

}  // namespace

std::string OutFileHeader(const DataSet& data, const RunSettings& settings) {
  std::string header = FormatString("%s(SpMax=%d,Sobs=%d,QdMax=%d)", data.InputPath.c_str(),
                                    data.SpMax, data.SobsTotal, data.QdMax);
  // The header states the opposite of the setting: NoReplace set is printed as replace=0.
  // Arguments are matched to the format by position alone, so a new field must be added in both
  // places. The seed is cast because %lu expects an unsigned long, whatever type the setting has.
  header += FormatString(
      "(ShufInds=%d;shuffleoption=%s;patchiness=%.3f;aggregNB_k=%.3f;replace=%d;shuf "
      "samples=%d)(Runs=%d,seed=%lu)",
      settings.ShufInds, ShuffleOptionWord(settings.ShuffleOption).c_str(), settings.Patchiness,
      settings.AggregNB_k, settings.NoReplace ? 0 : 1, settings.ShufSamples, settings.Runs,
      static_cast<unsigned long>(settings.Seed));
  header += FormatString("(shuf only pooled=%d,shuf inc only=%d;force inds=%d;sep outfiles=%d)",
                         settings.ShufOnlyPooled, settings.ShufIncOnly, settings.ForceInds,
                         settings.SepOutfiles);
  header += FormatString(
      "(CalcTEst=%d,CalcTEst2=%d,CalcTM1m=%d,TM1mStep=%d,CalcF3,F5,F6=%d)(B&O: "
      "interpolate=%d)(xCE: recalc C=%d,recalc CV=%d,rareinfreqcut=%d)",
      kCalcTEst, kCalcTEst2, kCalcTM1m, kTM1mStep, settings.CalcF3F5F6, settings.Interpolate,
      settings.RecalcC, settings.RecalcCV, settings.RareInfreqCut);
  // The one newline of the header stands here; the pieces before it must not add another, or the
  // column names would no longer be on the second line.
  header += FormatString("(Version=%s)\n", kOutFileVersion);
  return header;
}

namespace {

struct Column {
  std::string name;
  std::function<double(std::size_t q)> value;
};

// Collects the columns in the order in which they are added. The stored functions capture this, so
// a list that has columns must not be copied or moved: the functions would go on reading through
// the old object. The statistics must outlive the list as well.
class ColumnList {
 public:
  ColumnList(const RunStatistics& stats, bool withMMFitted) : s_(stats), mmf_(withMMFitted) {}

  // Makes two columns, the mean under the plain name and the variance over the runs under the name
  // with _BV.
  void AddCounts(const char* name, double CountRecord::*member) {
    Add(name, [this, member](std::size_t q) { return s_.CountMean[q].*member; });
    Add(std::string(name) + "_BV",
        [this, member](std::size_t q) { return s_.CountVar[q].*member; });
  }
  void AddMean(const std::string& name, double EstimateRecord::*member) {
    Add(name, [this, member](std::size_t q) { return s_.Mean[q].*member; });
  }
  void AddVar(const std::string& name, double EstimateRecord::*member) {
    Add(name + "_BV", [this, member](std::size_t q) { return s_.Var[q].*member; });
  }
  void AddMeanVar(const std::string& name, double EstimateRecord::*member) {
    AddMean(name, member);
    AddVar(name, member);
  }
  void AddFit(const std::string& name, double FitRecord::*member) {
    // Leaving the column out here drops its name and its values together.
    if (IsMMFitted(member)) return;
    Add(name, [this, member](std::size_t q) { return s_.Fit[q].*member; });
  }
  // One column per accuracy slot from a member of RunStatistics indexed by q.
  void AddGroup(const char* suffix, const std::vector<EstimateRecord> RunStatistics::*table) {
    for (const auto& slot : kAccuracySlots) {
      // The member pointer is copied into the function, so nothing refers to the loop variable
      // once the loop has moved on. The table is indexed without a check and must have a record
      // for each q that is asked for.
      Add(std::string(slot.name) + suffix,
          [this, table, m = slot.member](std::size_t q) { return (s_.*table)[q].*m; });
    }
  }
  void AddFitGroup(const char* suffix, const std::vector<FitRecord> RunStatistics::*table) {
    for (const auto& slot : kFitAccuracySlots) {
      if (IsMMFitted(slot.member)) continue;
      Add(std::string(slot.name) + suffix,
          [this, table, m = slot.member](std::size_t q) { return (s_.*table)[q].*m; });
    }
  }
  // The closeness of each curve to its end is one number per curve; it
  // stands in the last row, and every other row holds -1.
  void AddClosenessGroup() {
    // With five sample counts last is 4, so rows 0 to 3 hold -1. Without sample counts the
    // subtraction wraps around, which does no harm because OutFileTable then asks for no row.
    const std::size_t last = s_.Mean.size() - 1;
    for (const auto& slot : kAccuracySlots) {
      Add(std::string(slot.name) + "_QPC", [this, last, m = slot.member](std::size_t q) {
        return q == last ? s_.QPClose.*m : -1.0;
      });
    }
    for (const auto& slot : kFitAccuracySlots) {
      if (IsMMFitted(slot.member)) continue;
      Add(std::string(slot.name) + "_QPC", [this, last, m = slot.member](std::size_t q) {
        return q == last ? s_.FitQPClose.*m : -1.0;
      });
    }
  }
  void Add(std::string name, std::function<double(std::size_t)> value) {
    columns_.push_back({std::move(name), std::move(value)});
  }
  const std::vector<Column>& Columns() const { return columns_; }

 private:
  // True means that the column is to be left out: the member is MMFm or MMFm_B and CalcMMFitted is
  // off. With the setting on it is false for these two as well. MMm and MMm_B are not affected.
  bool IsMMFitted(double FitRecord::*member) const {
    return !mmf_ && (member == &FitRecord::MMFm || member == &FitRecord::MMFm_B);
  }

  const RunStatistics& s_;
  bool mmf_;
  std::vector<Column> columns_;
};

// The order of these calls is the order of the columns in the report, so moving a line changes the
// file's layout. Qd counts from 1 while q counts from 0: row 0 describes one sample. The F3, F5
// and F6 columns are added whether or not CalcF3F5F6 is set, so that setting does not change the
// layout.
void AddMeanCurveColumns(ColumnList& list) {
  list.Add("Qd", [](std::size_t q) { return static_cast<double>(q + 1); });
  list.AddCounts("Sobs", &CountRecord::Sobs);
  list.AddCounts("Sqd", &CountRecord::Sqd);
  list.AddCounts("Inds", &CountRecord::Inds);
  list.AddMeanVar("Chao1", &EstimateRecord::Chao1);
  list.AddMeanVar("Chao2", &EstimateRecord::Chao2);
  list.AddFit("F3m_P", &FitRecord::F3m_P);
  list.AddFit("F3m_q", &FitRecord::F3m_q);
  list.AddFit("F5m_P", &FitRecord::F5m_P);
  list.AddFit("F5m_q", &FitRecord::F5m_q);
  list.AddFit("F6m_P", &FitRecord::F6m_P);
  list.AddFit("F6m_q", &FitRecord::F6m_q);
  list.AddFit("F6m_a", &FitRecord::F6m_a);
  list.AddMean("Jack1", &EstimateRecord::Jack1);
  list.AddMean("Jack2", &EstimateRecord::Jack2);
  list.AddMean("Jack3", &EstimateRecord::Jack3);
  list.AddMean("Jack4", &EstimateRecord::Jack4);
  list.AddMean("Jack5", &EstimateRecord::Jack5);
  list.AddMeanVar("BO", &EstimateRecord::BO);
  list.AddMean("Order", &EstimateRecord::Order);
  list.AddMeanVar("FAlpha", &EstimateRecord::FAlpha);
  list.AddMeanVar("ACE", &EstimateRecord::ACE);
  list.AddMeanVar("ICE", &EstimateRecord::ICE);
  list.AddMeanVar("Boot", &EstimateRecord::Boot);
  list.AddFit("MMm", &FitRecord::MMm);
  list.AddFit("MMm_B", &FitRecord::MMm_B);
  list.AddFit("MMFm", &FitRecord::MMFm);
  list.AddFit("MMFm_B", &FitRecord::MMFm_B);
  list.AddMeanVar("LN", &EstimateRecord::LN);
  list.AddMean("LN_log2mn", &EstimateRecord::LN_log2mn);
  list.AddMean("LN_log2sd", &EstimateRecord::LN_log2sd);
}

// The columns of a row; names and values follow the same conditions, so they
// stay aligned.
void AddAllColumns(ColumnList& list) {
  // The same accuracy slots return in several groups, and the suffix is what tells their columns
  // apart. POver has no counterpart among the fits, so _RPO comes without a fit group.
  AddMeanCurveColumns(list);
  list.AddGroup("_RD", &RunStatistics::Dev);
  list.AddFitGroup("_D", &RunStatistics::FitDev);
  list.AddGroup("_RPD", &RunStatistics::PDev);
  list.AddFitGroup("_PD", &RunStatistics::FitPDev);
  list.AddGroup("_RPO", &RunStatistics::POver);
  list.AddClosenessGroup();
}

}  // namespace

// The length of Mean sets the number of rows, so the other tables indexed by q must be at least as
// long. Three records in Mean give rows 0 to 2, with 1, 2 and 3 under Qd.
CurveTable OutFileTable(const RunStatistics& stats, const RunSettings& settings) {
  ColumnList list(stats, settings.CalcMMFitted);
  AddAllColumns(list);
  CurveTable table;
  for (const Column& column : list.Columns()) table.columns.push_back(column.name);
  for (std::size_t q = 0; q < stats.Mean.size(); ++q) {
    std::vector<double>& row = table.rows.emplace_back();
    row.reserve(table.columns.size());
    for (const Column& column : list.Columns()) row.push_back(column.value(q));
  }
  return table;
}

std::string OutFileText(const RunStatistics& stats, const DataSet& data,
                        const RunSettings& settings) {
  const CurveTable table = OutFileTable(stats, settings);
  std::string text = OutFileHeader(data, settings);
  // Names are right-aligned in ten characters, the width of a FormatValue field with its leading
  // blank, so they stand over their numbers.
  for (const std::string& name : table.columns) text += FormatString("%10s", name.c_str());
  text += "\n";
  for (const std::vector<double>& row : table.rows) {
    for (const double value : row) text += FormatValue(value);
    text += "\n";
  }
  return text;
}

}  // namespace tavo
