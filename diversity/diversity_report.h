#pragma once
// The texts of a diversity analysis: the three CSV tables (plain RFC 4180,
// one header line, numbers at 15 significant digits, "inf" and "nan" as
// text, empty interval columns without bootstrap) and the readable summary.
// Pure functions of the result; writing them to disk is the caller's.

#include <string>
#include <vector>

#include "diversity/diversity_analysis.h"

namespace tavo {

// order,m,method,estimate,lower,upper,coverage,coverage_lower,coverage_upper
std::string CurvesCsv(const DiversityResult& r);
// order,observed,estimate,se,lower,upper; a row per order and a "chao" row.
std::string AsymptoticCsv(const DiversityResult& r);
// order,target,m,method,estimate,lower,upper,coverage
std::string CoverageCsv(const DiversityResult& r);

// The header lines of the three tables.
inline constexpr char kCurvesHeader[] =
    "order,m,method,estimate,lower,upper,coverage,coverage_lower,coverage_upper\n";
inline constexpr char kAsymptoticHeader[] = "order,observed,estimate,se,lower,upper\n";
inline constexpr char kCoverageHeader[] = "order,target,m,method,estimate,lower,upper,coverage\n";
// The rows of the three tables without their header, each opened by lead
// (the per-sample tables put the assemblage there).
std::string CurvesRows(const DiversityResult& r, const std::string& lead);
std::string AsymptoticRows(const DiversityResult& r, const std::string& lead);
std::string CoverageRows(const DiversityResult& r, const std::string& lead);

// Data information (n or T, observed species, coverage, f1..f10 or
// Q1..Q10), the asymptotic table and the warnings, one line each.
std::string DiversitySummary(const DiversityResult& r);

// Pieces of the summaries (numbers by any other format: SpelledNumber).
// Six significant digits, for reading.
std::string ShortNumber(double x);
// A line of a summary table: a name column of 20, then columns of 12.
std::string SummaryTableLine(const std::string& name, const std::vector<std::string>& cells);

}  // namespace tavo
