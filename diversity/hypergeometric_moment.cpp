#include "diversity/hypergeometric_moment.h"

#include <algorithm>
#include <cmath>

namespace tavo {
namespace {

// Two doubles stepped together: the walk up from the mode and the walk down
// from it share every instruction (one SSE register on x86-64; elsewhere the
// compiler splits it into two scalars).
typedef double Pair __attribute__((vector_size(16)));
typedef long long Mask __attribute__((vector_size(16)));

constexpr int kUp = 0;
constexpr int kDown = 1;

// One side of the walk. Up: P(k+1)/P(k) = (X-k)(m-k) / ((k+1)(N-X-m+k+1));
// down: P(k-1)/P(k) = k(N-X-m+k) / ((X-k+1)(m-k+1)). Each factor moves by
// one per step, so they are kept as (exact) doubles.
struct Side {
  double p, a, b, c, d, k, previous, sum;
  std::int64_t index, steps;  // k as an index of the log table; terms left
  int move;                   // +1 up, -1 down
};

// Past the mode the ratio of successive terms only falls (log-concave pmf,
// k ln k growing ever more slowly), so once a term is below the one before,
// the rest of its side is at most term^2 / (previous - term). Below `cut`
// (2^-54 of a lower bound of the whole sum), that rest cannot reach the
// result's last digit.
bool RestNegligible(double term, double previous, double cut) {
  return term < previous && term * term < cut * (previous - term);
}

// A side left alone once the other is done. Its own sum bounds the whole
// from below as well, which matters where the mode gives nothing (k = 0, 1).
double Finish(Side s, double cut, const LogTables& t) {
  for (; s.steps > 0; --s.steps) {
    s.p *= s.a * s.b / (s.c * s.d);
    const double term = s.p * s.k * t.Log(s.index);
    s.sum += term;
    if (RestNegligible(term, s.previous, std::max(cut, 0x1p-54 * s.sum))) break;
    s.previous = term;
    s.a -= 1.0, s.b -= 1.0, s.c += 1.0, s.d += 1.0, s.k += s.move, s.index += s.move;
  }
  return s.sum;
}

struct Walk {
  Side up, down;
  double cut;
};

// logDraws = ln bin(N, m).
Walk StartAtMode(std::int64_t N, std::int64_t X, std::int64_t m, long double logDraws,
                 const LogTables& t) {
  const std::int64_t low = std::max<std::int64_t>(0, m - (N - X));
  const std::int64_t high = std::min(X, m);
  const std::int64_t mode = std::clamp((m + 1) * (X + 1) / (N + 2), low, high);
  // The logarithms are differences of large long doubles and need their
  // precision; the exponential does not.
  const double atMode =
      std::exp(static_cast<double>(t.LogChoose(X, mode) + t.LogChoose(N - X, m - mode) - logDraws));
  const auto real = [](std::int64_t x) { return static_cast<double>(x); };
  const double modeTerm = mode > 0 ? atMode * real(mode) * t.Log(mode) : 0.0;
  // E[K ln K] >= mu ln mu (Jensen) >= j ln j for the whole j <= mu, and at
  // least the mode's term.
  const auto whole = static_cast<std::int64_t>(real(m) * real(X) / real(N));
  const double least = std::max(modeTerm, whole > 1 ? real(whole) * t.Log(whole) : 0.0);
  const Side up{.p = atMode,
                .a = real(X - mode),
                .b = real(m - mode),
                .c = real(mode + 1),
                .d = real(N - X - m + mode + 1),
                .k = real(mode + 1),
                .previous = modeTerm,
                .sum = modeTerm,
                .index = mode + 1,
                .steps = high - mode,
                .move = 1};
  const Side down{.p = atMode,
                  .a = real(mode),
                  .b = real(N - X - m + mode),
                  .c = real(X - mode + 1),
                  .d = real(m - mode + 1),
                  .k = real(mode - 1),
                  .previous = 0.0,
                  .sum = 0.0,
                  .index = mode - 1,
                  .steps = mode - std::max<std::int64_t>(low, 1),
                  .move = -1};
  return {up, down, 0x1p-54 * least};
}

// Steps both sides in the two lanes of one register while both have a
// block of terms to give, and leaves in each Side where it got to. The rest
// of a side only shrinks as it goes, so looking at it once per block costs
// at most a few terms more than looking at every one.
void WalkTogether(Walk& w, const LogTables& t) {
  constexpr std::int64_t kBlock = 4;
  Side& u = w.up;
  Side& d = w.down;
  const auto load = [&](double Side::*field) { return Pair{u.*field, d.*field}; };
  Pair p = load(&Side::p), a = load(&Side::a), b = load(&Side::b), c = load(&Side::c);
  Pair e = load(&Side::d), k = load(&Side::k), previous = load(&Side::previous);
  Pair sum = load(&Side::sum), term = previous;
  constexpr Pair kOne = {1.0, 1.0}, kMove = {1.0, -1.0};
  const Pair cut = {w.cut, w.cut};
  while (u.steps >= kBlock && d.steps >= kBlock) {
    for (std::int64_t i = 0; i < kBlock; ++i) {
      previous = term;
      p *= a * b / (c * e);
      term = p * k * Pair{t.Log(u.index + i), t.Log(d.index - i)};
      sum += term;
      a -= kOne, b -= kOne, c += kOne, e += kOne, k += kMove;
    }
    u.index += kBlock, d.index -= kBlock, u.steps -= kBlock, d.steps -= kBlock;
    const Mask done = (term < previous) & (term * term < cut * (previous - term));
    if (done[kUp]) u.steps = 0;
    if (done[kDown]) d.steps = 0;
  }
  previous = term;
  const auto store = [&](double Side::*field, Pair value) {
    u.*field = value[kUp];
    d.*field = value[kDown];
  };
  store(&Side::p, p), store(&Side::a, a), store(&Side::b, b), store(&Side::c, c);
  store(&Side::d, e), store(&Side::k, k), store(&Side::previous, previous);
  store(&Side::sum, sum);
}

}  // namespace

KLogKMoments::KLogKMoments(std::int64_t N, std::int64_t m, const LogTables& tables)
    : N_(N), m_(m), tables_(tables), logDraws_(tables.LogChoose(N, m)) {}

double KLogKMoments::operator()(std::int64_t X) const {
  if (std::min(X, m_) <= 1) return 0.0;  // K is 0 or 1, and k ln k is 0 at both
  Walk w = StartAtMode(N_, X, m_, logDraws_, tables_);
  WalkTogether(w, tables_);
  return Finish(w.up, w.cut, tables_) + Finish(w.down, w.cut, tables_);
}

}  // namespace tavo
