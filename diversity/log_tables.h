#pragma once
// Tables shared by every sample of one size N (the reference sample and all
// its bootstrap replicates): ln k!, the harmonic numbers and ln k for
// k = 0..N. Ratios of binomial coefficients are formed from them in log
// space, because bin(n, m) overflows a double beyond n of about 1030; long
// double keeps ln k! for k in the tens of thousands accurate to about 1e-14.
// Read-only after construction, so the bootstrap threads share one copy.

#include <cstdint>
#include <vector>

namespace tavo {

class LogTables {
 public:
  explicit LogTables(std::int64_t size);

  std::int64_t Size() const { return static_cast<std::int64_t>(logFactorial_.size()) - 1; }
  long double LogFactorial(std::int64_t k) const { return logFactorial_[k]; }
  // ln bin(a, b), for 0 <= b <= a <= Size().
  long double LogChoose(std::int64_t a, std::int64_t b) const;
  // H_k = 1 + 1/2 + ... + 1/k, H_0 = 0.
  long double Harmonic(std::int64_t k) const { return harmonic_[k]; }
  // ln k for k >= 1.
  double Log(std::int64_t k) const { return log_[k]; }

 private:
  std::vector<long double> logFactorial_;
  std::vector<long double> harmonic_;
  std::vector<double> log_;
};

}  // namespace tavo
