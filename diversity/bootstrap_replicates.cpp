#include "diversity/bootstrap_replicates.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "diversity/bootstrap_assemblage.h"

namespace tavo {
namespace {

// Replicates drawn on one thread and evaluated on others as soon as each is
// ready. The drawing thread alone writes profiles, each slot once, and then
// publishes it by raising `drawn` (release); an evaluator reads profile b
// only after it has seen drawn > b (acquire), and writes only rows[b] for
// the b it took from `next`. shares, tables and plan are only read.
class ReplicateStream {
 public:
  ReplicateStream(const SurveyProfile& p, const LogTables& tables, const AnalysisPlan& plan,
                  int replicates)
      : p_(p),
        tables_(tables),
        plan_(plan),
        shares_(BootstrapShares(p)),
        profiles_(static_cast<std::size_t>(replicates)),
        rows_(static_cast<std::size_t>(replicates)) {}

  // The generator's draws in their fixed order, one replicate after another.
  void Draw(RandomGenerator& rng) {
    for (std::size_t b = 0; b < profiles_.size(); ++b) {
      profiles_[b] = MakeProfile(DrawReplicate(rng, p_.kind, p_.size, shares_), p_.kind, p_.size);
      drawn_.store(b + 1, std::memory_order_release);
      drawn_.notify_all();
    }
  }

  void Evaluate() {
    for (std::size_t b = next_++; b < profiles_.size(); b = next_++) {
      for (std::size_t d = drawn_.load(std::memory_order_acquire); d <= b;
           d = drawn_.load(std::memory_order_acquire)) {
        drawn_.wait(d);
      }
      // An incidence replicate may miss every species; it says nothing.
      if (profiles_[b].observed > 0) rows_[b] = EvaluatePlan(profiles_[b], tables_, plan_);
    }
  }

  // The rows of the kept replicates, in the order of the draws.
  std::vector<std::vector<double>> Rows() {
    std::vector<std::vector<double>> kept;
    for (std::size_t b = 0; b < rows_.size(); ++b) {
      if (profiles_[b].observed > 0) kept.push_back(std::move(rows_[b]));
    }
    return kept;
  }

 private:
  const SurveyProfile& p_;
  const LogTables& tables_;
  const AnalysisPlan& plan_;
  const std::vector<double> shares_;
  std::vector<SurveyProfile> profiles_;
  std::vector<std::vector<double>> rows_;
  std::atomic<std::size_t> drawn_{0};
  std::atomic<std::size_t> next_{0};
};

}  // namespace

std::vector<std::vector<double>> BootstrapRows(const SurveyProfile& p, const LogTables& tables,
                                               const AnalysisPlan& plan, int replicates,
                                               unsigned threads, RandomGenerator& rng) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  ReplicateStream stream(p, tables, plan, replicates);
  {
    std::vector<std::jthread> workers;
    for (unsigned w = 1; w < threads; ++w) workers.emplace_back([&stream] { stream.Evaluate(); });
    stream.Draw(rng);
    stream.Evaluate();
  }  // joined here, before the rows leave
  return stream.Rows();
}

double ColumnSpread(const std::vector<std::vector<double>>& rows, std::size_t column) {
  constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();
  double sum = 0.0;
  std::size_t count = 0;
  for (const auto& row : rows) {
    const double x = row[column];
    if (std::isnan(x)) continue;
    if (std::isinf(x)) return kUndefined;
    sum += x;
    ++count;
  }
  if (count < 2) return kUndefined;
  const double mean = sum / static_cast<double>(count);
  double squares = 0.0;
  for (const auto& row : rows) {
    const double x = row[column];
    if (!std::isnan(x)) squares += (x - mean) * (x - mean);
  }
  return std::sqrt(squares / static_cast<double>(count - 1));
}

}  // namespace tavo
