/*
 * Checks tables in compressed sparse columns and turns a checked one into a DataSet of whole
 * counts. CheckBiomTable tests the ids, the pointers, the indices and then repeats, each step
 * relying on those before it. DataSetFromBiom follows the pointers without testing them again, so
 * a table has to pass CheckBiomTable first. The values are judged only during that conversion, by
 * CheckCount. CheckSampleEntries does the index checks for a sample that is held on its own. Each
 * check stops at the first fault and logs it.
 */
#include "core/biom_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <unordered_set>

#include "core/dataset_ops.h"
#include "core/int32_limits.h"

namespace tavo {

// The length is tested first: with major at 0 or more, it proves that there is a first and a last
// entry to look at. For major 2 and nnz 5, the pointers 0, 2, 5 pass, while 0, 3, 2 fail at entry
// 2.
bool CheckSparsePointers(const std::vector<std::int64_t>& indptr, std::int64_t major,
                         std::int64_t nnz, const char* where, MessageLog& log) {
  if (static_cast<std::int64_t>(indptr.size()) != major + 1) {
    LogPrintf(log, "Error: %s/indptr has %zu entries where the shape asks for %lld.\n", where,
              indptr.size(), static_cast<long long>(major + 1));
    return false;
  }
  if (indptr.front() != 0) {
    LogPrintf(log, "Error: %s/indptr starts at %lld, not 0.\n", where,
              static_cast<long long>(indptr.front()));
    return false;
  }
  // Starting at 0, never falling and never passing nnz, every range [indptr[j - 1], indptr[j])
  // lies inside arrays of nnz entries. Equal neighbours are allowed and mean an item with no
  // entries.
  for (std::size_t j = 1; j < indptr.size(); ++j) {
    if (indptr[j] < indptr[j - 1]) {
      LogPrintf(log, "Error: %s/indptr decreases at entry %zu (%lld after %lld).\n", where, j,
                static_cast<long long>(indptr[j]), static_cast<long long>(indptr[j - 1]));
      return false;
    }
    if (indptr[j] > nnz) {
      LogPrintf(log, "Error: %s/indptr entry %zu (%lld) is past nnz (%lld).\n", where, j,
                static_cast<long long>(indptr[j]), static_cast<long long>(nnz));
      return false;
    }
  }
  // A last pointer below nnz would leave entries at the end that belong to no item.
  if (indptr.back() != nnz) {
    LogPrintf(log, "Error: %s/indptr ends at %lld where nnz is %lld.\n", where,
              static_cast<long long>(indptr.back()), static_cast<long long>(nnz));
    return false;
  }
  return true;
}

namespace {

// The index half of CheckSparseStructure. Both arrays must hold nnz entries, because the pointers
// were checked against nnz and not against the arrays themselves.
bool CheckEntries(const SparseCounts& c, std::int64_t minor, std::int64_t nnz, const char* where,
                  MessageLog& log) {
  if (static_cast<std::int64_t>(c.data.size()) != nnz ||
      static_cast<std::int64_t>(c.indices.size()) != nnz) {
    LogPrintf(log, "Error: %s has %zu values and %zu indices where nnz is %lld.\n", where,
              c.data.size(), c.indices.size(), static_cast<long long>(nnz));
    return false;
  }
  for (std::size_t k = 0; k < c.indices.size(); ++k) {
    if (c.indices[k] < 0 || c.indices[k] >= minor) {
      LogPrintf(log, "Error: %s/indices entry %zu (%lld) is out of range (0 to %lld).\n", where, k,
                static_cast<long long>(c.indices[k]), static_cast<long long>(minor - 1));
      return false;
    }
  }
  return true;
}

// A sample that lists an observation twice would count it twice.
bool CheckNoRepeats(const BiomTable& t, MessageLog& log) {
  // For each observation, the last sample that listed it, with -1 for none yet. Since the sample
  // number is stored, nothing is reset between samples and one pass over the entries is enough. An
  // observation seen in sample 0 and then in sample 1 passes (0 is not 1); a second time in sample
  // 1 it is refused. The indices are used unchecked, so CheckSparseStructure must have passed.
  std::vector<std::int64_t> lastSeenIn(t.observationIds.size(), -1);
  const SparseCounts& c = t.bySample;
  for (std::size_t j = 0; j + 1 < c.indptr.size(); ++j) {
    for (std::int64_t k = c.indptr[j]; k < c.indptr[j + 1]; ++k) {
      std::int64_t& seen = lastSeenIn[static_cast<std::size_t>(c.indices[k])];
      if (seen == static_cast<std::int64_t>(j)) {
        LogPrintf(log, "Error: observation '%s' is listed twice in sample '%s'.\n",
                  t.observationIds[static_cast<std::size_t>(c.indices[k])].c_str(),
                  t.sampleIds[j].c_str());
        return false;
      }
      seen = static_cast<std::int64_t>(j);
    }
  }
  return true;
}

// The order decides the message. NaN differs from everything, its own floor included, so without
// the first test it would be called a fraction; an infinity would otherwise be reported as
// negative or too large. A value of -0.5 is called negative, not fractional. Returns nullptr for a
// usable count, and 0 is one.
const char* CountFault(double value) {
  if (std::isnan(value)) return "is not a number";
  if (std::isinf(value)) return "is infinite";
  if (value < 0) return "is negative";
  if (value != std::floor(value))
    return "is not a whole number of reads (a relative-frequency table? tavo needs counts)";
  if (value > static_cast<double>(kInt32Max)) return "is more than 2147483647 reads";
  return nullptr;
}

// The shortest text that reads back as value: 0.1, not 0.10000000000000001.
std::string ShortestText(double value) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough; to_chars writes
  // no closing zero, hence the explicit end.
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, error == std::errc() ? end : text);
}

}  // namespace

bool CheckSparseStructure(const SparseCounts& counts, std::int64_t major, std::int64_t minor,
                          std::int64_t nnz, const char* where, MessageLog& log) {
  // The pointers come first, as their check is the one that does not depend on the other two
  // arrays.
  return CheckSparsePointers(counts.indptr, major, nnz, where, log) &&
         CheckEntries(counts, minor, nnz, where, log);
}

bool CheckSampleEntries(const std::vector<std::int64_t>& indices, std::int64_t observations,
                        const std::string& sample, MessageLog& log) {
  for (std::size_t k = 0; k < indices.size(); ++k) {
    if (indices[k] < 0 || indices[k] >= observations) {
      LogPrintf(log, "Error: sample '%s': observation index %lld is out of range (0 to %lld).\n",
                sample.c_str(), static_cast<long long>(indices[k]),
                static_cast<long long>(observations - 1));
      return false;
    }
  }
  // Sorting brings equal indices together, so one look at neighbours finds a repeat: 7, 2, 7
  // becomes 2, 7, 7. It is done on a copy because the caller's indices are paired by position with
  // its values. The extra memory follows the size of the sample, not the number of observations.
  std::vector<std::int64_t> sorted(indices);
  std::sort(sorted.begin(), sorted.end());
  const auto repeat = std::adjacent_find(sorted.begin(), sorted.end());
  if (repeat != sorted.end()) {
    LogPrintf(log, "Error: sample '%s' lists observation index %lld twice.\n", sample.c_str(),
              static_cast<long long>(*repeat));
    return false;
  }
  return true;
}

bool CheckUniqueIds(const std::vector<std::string>& ids, const char* axis, MessageLog& log) {
  std::unordered_set<std::string> seen;
  seen.reserve(ids.size());
  for (const std::string& id : ids) {
    // insert reports false in second when the id was already in the set. Ids are compared byte for
    // byte, so a difference in case or spaces makes two ids.
    if (!seen.insert(id).second) {
      LogPrintf(log, "Error: the %s id '%s' is there twice.\n", axis, id.c_str());
      return false;
    }
  }
  return true;
}

bool CheckCount(double value, const std::string& observation, const std::string& sample,
                MessageLog& log) {
  const char* fault = CountFault(value);
  if (fault == nullptr) return true;
  LogPrintf(log, "Error: observation '%s' in sample '%s': %s %s.\n", observation.c_str(),
            sample.c_str(), ShortestText(value).c_str(), fault);
  return false;
}

bool CheckBiomTable(const BiomTable& table, std::int64_t observations, std::int64_t samples,
                    std::int64_t nnz, MessageLog& log) {
  // The number of ids has to agree with the shape before anything else: CheckNoRepeats sizes its
  // array by the ids but uses indices that were checked against the shape.
  if (static_cast<std::int64_t>(table.observationIds.size()) != observations ||
      static_cast<std::int64_t>(table.sampleIds.size()) != samples) {
    LogPrintf(log,
              "Error: the shape says %lld observations x %lld samples, but there are %zu "
              "observation ids and %zu sample ids.\n",
              static_cast<long long>(observations), static_cast<long long>(samples),
              table.observationIds.size(), table.sampleIds.size());
    return false;
  }
  return CheckUniqueIds(table.observationIds, "observation", log) &&
         CheckUniqueIds(table.sampleIds, "sample", log) &&
         CheckSparseStructure(table.bySample, samples, observations, nnz, "sample/matrix", log) &&
         CheckNoRepeats(table, log);
}

// Takes the ids out of table on success. After a failure data may be partly filled, so a caller
// should use it only when the result is true.
bool DataSetFromBiom(BiomTable&& table, DataSet& data, MessageLog& log) {
  const std::size_t samples = table.sampleIds.size();
  const std::size_t species = table.observationIds.size();
  if (samples == 0 || species == 0) {
    LogPrintf(log, "Error: the table has %zu observations x %zu samples; tavo needs both.\n",
              species, samples);
    return false;
  }
  // The sizes are compared as size_t first, so that the casts to 32 bits in TableFitsInMemory's
  // arguments cannot change them.
  if (samples > kInt32Max || species > kInt32Max ||
      !TableFitsInMemory(static_cast<std::int32_t>(species), static_cast<std::int32_t>(samples))) {
    LogPrintf(log, "Error: the table holds %zu species x %zu samples, more than memory can hold.\n",
              species, samples);
    return false;
  }
  data.QdMax = static_cast<std::int32_t>(samples);
  data.SpMax = static_cast<std::int32_t>(species);
  // Every cell starts at 0, which is the count of each observation that a sample does not list.
  data.Matrix.assign(samples, std::vector<std::int32_t>(species, 0));
  const SparseCounts& c = table.bySample;
  for (std::size_t q = 0; q < samples; ++q) {
    for (std::int64_t k = c.indptr[q]; k < c.indptr[q + 1]; ++k) {
      const auto s = static_cast<std::size_t>(c.indices[k]);
      // The check must come before the cast: converting NaN or a value beyond the 32-bit range to
      // an integer is undefined.
      if (!CheckCount(c.data[k], table.observationIds[s], table.sampleIds[q], log)) return false;
      data.Matrix[q][s] = static_cast<std::int32_t>(c.data[k]);
    }
  }
  // The names are moved only after the loop, whose messages still need the ids.
  data.SampleNames = std::move(table.sampleIds);
  data.SpeciesNames = std::move(table.observationIds);
  LogPrintf(log, "......%zu samples, %zu species (observations).\n", samples, species);
  return ComputeTotals(data, log);
}

}  // namespace tavo
