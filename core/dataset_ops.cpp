#include "core/dataset_ops.h"

#include <filesystem>
#include <limits>
#include <new>

#include "core/int32_limits.h"
#include "core/physical_memory.h"

namespace tavo {
namespace {

template <class T>
void Free(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

}  // namespace

bool ComputeTotals(GlobalRecord& G, MessageLog& log) {
  G.SampleSizes.assign(static_cast<std::size_t>(G.QdMax), 0);
  G.RelAbund.assign(static_cast<std::size_t>(G.SpMax), 0.0);
  G.TotalInds = 0;
  // 64-bit sums: the loader already refuses a total above INT32_MAX, but a
  // table built in memory must not overflow either.
  std::int64_t total = 0;
  for (std::int32_t q = 0; q < G.QdMax; ++q) {
    std::int64_t rowSum = 0;
    for (std::int32_t s = 0; s < G.SpMax; ++s) {
      rowSum += G.Matrix[q][s];
      G.RelAbund[s] += static_cast<double>(G.Matrix[q][s]);
    }
    total += rowSum;
    if (total > kInt32Max) {
      LogPrintf(log, "Error: the input file has more than %d individuals.\n",
                std::numeric_limits<std::int32_t>::max());
      return false;
    }
    G.SampleSizes[q] = static_cast<std::int32_t>(rowSum);
  }
  G.TotalInds = static_cast<std::int32_t>(total);
  LogPrintf(log, "......this input file has %d individuals.\n", G.TotalInds);
  if (G.TotalInds == 0) {
    LogPrintf(log, "Error: the input file holds no individuals (every count is 0).\n");
    return false;
  }
  LogPrintf(log, "....calculating relative abundances.\n");
  G.SobsTotal = 0;
  for (double& abundance : G.RelAbund) {
    if (abundance > 0) ++G.SobsTotal;  // still the column sum here
    abundance /= G.TotalInds;
  }
  return true;
}

std::string SpeciesName(const DataSet& data, std::int32_t s) {
  const auto i = static_cast<std::size_t>(s);
  return i < data.SpeciesNames.size() ? data.SpeciesNames[i] : "sp" + std::to_string(s + 1);
}

std::string SampleName(const DataSet& data, std::int32_t q) {
  const auto i = static_cast<std::size_t>(q);
  return i < data.SampleNames.size() ? data.SampleNames[i] : "sample" + std::to_string(q + 1);
}

bool HasAbundanceInfo(const GlobalRecord& G) {
  if (G.IsVectorInput) return true;
  for (const auto& row : G.Matrix) {
    for (std::int32_t cell : row) {
      if (cell > 1) return true;
    }
  }
  return false;
}

bool TableFitsInMemory(std::int32_t spMax, std::int32_t qdMax) {
  const double rows = qdMax;
  const double species = spMax;
  // The table and a run's randomized copy of it (each row a vector of its
  // own), and the sample sizes and relative abundances of both.
  const double rowBytes = species * sizeof(std::int32_t) + sizeof(std::vector<std::int32_t>);
  const double bytes =
      2 * rows * rowBytes + 2 * rows * sizeof(std::int32_t) + 2 * species * sizeof(double);
  return bytes < PhysicalMemoryBytes();
}

DataSetFigures FiguresOf(const DataSet& data) {
  return {std::filesystem::path(data.InputPath).filename().string(), data.QdMax, data.SpMax,
          data.TotalInds};
}

void ClearDataSet(GlobalRecord& G, DebugFile& debug,
                  const std::function<void()>& emptyResultTables) {
  debug.Close();
  Free(G.Matrix);
  Free(G.SampleSizes);
  Free(G.RelAbund);
  Free(G.SampleNames);
  Free(G.SpeciesNames);
  // Counts of freed arrays would only invite reading past them.
  G.Title.clear();
  G.IsVectorInput = 0;
  G.SpMax = G.QdMax = 0;
  G.TotalInds = G.SobsTotal = 0;
  if (emptyResultTables) emptyResultTables();
}

}  // namespace tavo
