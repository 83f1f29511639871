#include "diversity/log_tables.h"

#include <cmath>

namespace tavo {

LogTables::LogTables(std::int64_t size) {
  const auto length = static_cast<std::size_t>(size + 1);
  logFactorial_.resize(length);
  harmonic_.resize(length);
  log_.resize(length);
  for (std::size_t k = 0; k < length; ++k) {
    const auto x = static_cast<long double>(k);
    logFactorial_[k] = std::lgamma(x + 1.0L);
    harmonic_[k] = k == 0 ? 0.0L : harmonic_[k - 1] + 1.0L / x;
    log_[k] = k == 0 ? 0.0 : std::log(static_cast<double>(k));
  }
}

long double LogTables::LogChoose(std::int64_t a, std::int64_t b) const {
  return logFactorial_[a] - logFactorial_[b] - logFactorial_[a - b];
}

}  // namespace tavo
