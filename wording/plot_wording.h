#pragma once
// How the front ends word a distribution that cannot be made: the lines
// logged for a Jaccard distribution or a species-abundance distribution
// refused, each ended by a line feed.

#include <cstdint>
#include <string>
#include <vector>

#include "estimators/jaccard.h"
#include "estimators/sad_tables.h"
#include "tavo/jaccard.h"  // JaccardRefusalLine

namespace tavo {

// "Incidence-based" or "Abundance-based", as the messages name the kinds.
const char* JaccardKindLabel(bool incidence);

// The lines for a check that failed, for a data set of `species` species.
std::vector<std::string> JaccardProblemLines(JaccardCheck check, bool incidence,
                                             std::int32_t species);

// The first line of every refusal of a species-abundance distribution,
// named by which ("Raw ", "Shuffled ").
std::string SadRefusalLine(const char* which);

// The lines for a check of the log base that failed.
std::vector<std::string> SadProblemLines(SadCheck check, const char* which, double base);

}  // namespace tavo
