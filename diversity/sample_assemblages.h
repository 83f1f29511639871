#pragma once
// Every sample of a survey as an assemblage of its own, the way amplicon and
// eDNA surveys are read: each sample a separate community of reads, to be
// compared with the others rather than pooled with them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "diversity/survey_profile.h"

namespace tavo {

struct SampleAssemblage {
  std::int32_t sample = 0;  // its row of the table, from 0
  std::string label;        // the table's name for it, else its number from 1
  SurveyProfile profile;    // its counts, as abundance data
};

struct SampleAssemblages {
  std::vector<SampleAssemblage> usable;    // at least 2 individuals, in table order
  std::vector<SampleAssemblage> tooSmall;  // fewer than 2 individuals: nothing to estimate
};

// The label of the sample in row q (from 0): the table's name for it, else
// its number from 1.
std::string AssemblageLabel(const DataSet& data, std::size_t q);

// The samples of a matrix (not a vector file), each as abundance data.
SampleAssemblages SplitIntoAssemblages(const DataSet& data);

// Only the samples in rows (from 0, in table order), each exactly as the
// whole split makes it: its row, its label, its counts.
SampleAssemblages SplitIntoAssemblages(const DataSet& data, const std::vector<std::int32_t>& rows);

}  // namespace tavo
