#include "diversity/log_tables.h"

#include <cmath>

#include "threads/worker_pool.h"

namespace tavo {
namespace {

// Below this many entries one thread fills the tables faster than two.
constexpr std::size_t kSharedFill = 1 << 16;

}  // namespace

LogTables::LogTables(std::int64_t size) {
  const auto length = static_cast<std::size_t>(size + 1);
  logFactorial_.resize(length);
  harmonic_.resize(length);
  log_.resize(length);
  // A million long-double log-gammas take a third of a second, so the cores
  // share them: thread w fills the entries [w L/W, (w+1) L/W), nothing else.
  const auto fill = [this, length](std::size_t part, std::size_t parts) {
    for (std::size_t k = length * part / parts; k < length * (part + 1) / parts; ++k) {
      logFactorial_[k] = std::lgamma(static_cast<long double>(k) + 1.0L);
      log_[k] = k == 0 ? 0.0 : std::log(static_cast<double>(k));
    }
  };
  WorkerPool pool(length < kSharedFill ? 1 : 0);
  const auto parts = static_cast<std::size_t>(pool.Threads());
  pool.ForEach(pool.Threads(), [&](std::int32_t part, std::int32_t) {
    fill(static_cast<std::size_t>(part), parts);
  });
  // A running sum: one thread, in order.
  for (std::size_t k = 1; k < length; ++k)
    harmonic_[k] = harmonic_[k - 1] + 1.0L / static_cast<long double>(k);
}

long double LogTables::LogChoose(std::int64_t a, std::int64_t b) const {
  return logFactorial_[a] - logFactorial_[b] - logFactorial_[a - b];
}

}  // namespace tavo
