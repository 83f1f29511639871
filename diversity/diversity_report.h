#pragma once
// The texts of a diversity analysis: the three CSV tables (plain RFC 4180,
// one header line, numbers at 15 significant digits, "inf" and "nan" as
// text, empty interval columns without bootstrap) and the readable summary.
// Pure functions of the result; writing them to disk is the caller's.

#include <string>

#include "diversity/diversity_analysis.h"

namespace tavo {

// order,m,method,estimate,lower,upper,coverage,coverage_lower,coverage_upper
std::string CurvesCsv(const DiversityResult& r);
// order,observed,estimate,se,lower,upper; a row per order and a "chao" row.
std::string AsymptoticCsv(const DiversityResult& r);
// order,target,m,method,estimate,lower,upper,coverage
std::string CoverageCsv(const DiversityResult& r);

// Data information (n or T, observed species, coverage, f1..f10 or
// Q1..Q10), the asymptotic table and the warnings, one line each.
std::string DiversitySummary(const DiversityResult& r);

}  // namespace tavo
