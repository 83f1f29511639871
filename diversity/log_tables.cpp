#include "diversity/log_tables.h"

#include <algorithm>
#include <cmath>
#include <thread>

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
  const std::size_t parts =
      length < kSharedFill ? 1 : std::max(1u, std::thread::hardware_concurrency());
  {
    std::vector<std::jthread> helpers;
    for (std::size_t part = 1; part < parts; ++part) helpers.emplace_back(fill, part, parts);
    fill(0, parts);
  }  // joined here
  // A running sum: one thread, in order.
  for (std::size_t k = 1; k < length; ++k)
    harmonic_[k] = harmonic_[k - 1] + 1.0L / static_cast<long double>(k);
}

long double LogTables::LogChoose(std::int64_t a, std::int64_t b) const {
  return logFactorial_[a] - logFactorial_[b] - logFactorial_[a - b];
}

}  // namespace tavo
