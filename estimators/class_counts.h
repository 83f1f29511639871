#pragma once
// Access to the abundance classes (F_j = Freq[j]) and incidence classes
// (Q_j = Ubiq[j]) of a CountRecord. A class beyond the array holds no
// species: with few samples UbiqClasses can be shorter than the highest class
// an estimator names.

#include <cstddef>
#include <span>

namespace tavo {

inline double ClassCount(std::span<const double> classes, std::size_t j) {
  return j < classes.size() ? classes[j] : 0.0;
}

}  // namespace tavo
