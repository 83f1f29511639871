#include "core/dataset_ops.h"

#include <filesystem>
#include <limits>
#include <new>

#include "core/int32_limits.h"
#include "core/physical_memory.h"

namespace tavo {

bool ComputeTotals(DataSet& data, MessageLog& log) {
  data.SampleSizes.assign(static_cast<std::size_t>(data.QdMax), 0);
  data.RelAbund.assign(static_cast<std::size_t>(data.SpMax), 0.0);
  data.TotalInds = 0;
  // 64-bit sums: the loader already refuses a total above INT32_MAX, but a
  // table built in memory must not overflow either.
  std::int64_t total = 0;
  for (std::int32_t q = 0; q < data.QdMax; ++q) {
    std::int64_t rowSum = 0;
    for (std::int32_t s = 0; s < data.SpMax; ++s) {
      rowSum += data.Matrix[q][s];
      data.RelAbund[s] += static_cast<double>(data.Matrix[q][s]);
    }
    total += rowSum;
    if (total > kInt32Max) {
      LogPrintf(log, "Error: the input file has more than %d individuals.\n",
                std::numeric_limits<std::int32_t>::max());
      return false;
    }
    data.SampleSizes[q] = static_cast<std::int32_t>(rowSum);
  }
  data.TotalInds = static_cast<std::int32_t>(total);
  LogPrintf(log, "......this input file has %d individuals.\n", data.TotalInds);
  if (data.TotalInds == 0) {
    LogPrintf(log, "Error: the input file holds no individuals (every count is 0).\n");
    return false;
  }
  LogPrintf(log, "....calculating relative abundances.\n");
  data.SobsTotal = 0;
  for (double& abundance : data.RelAbund) {
    if (abundance > 0) ++data.SobsTotal;  // still the column sum here
    abundance /= data.TotalInds;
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

bool HasAbundanceInfo(const DataSet& data) {
  if (data.IsVectorInput) return true;
  for (const auto& row : data.Matrix) {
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

}  // namespace tavo
