// The BIOM 1.0 reader and the checks of the sparse structure, fed the fuzzed
// bytes: as JSON text (a table that reads must make a data set or be
// refused with a message, never more), and as indptr/indices of a small
// compressed matrix whose check must hold when it says yes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/biom_json.h"
#include "core/biom_table.h"

namespace {

// Every entry the check passed lies inside the arrays and the shape.
void CheckStructure(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const std::int64_t major = data[0] % 8;
  const std::int64_t minor = data[1] % 8;
  tavo::SparseCounts c;
  std::size_t i = 2;
  for (std::int64_t j = 0; j <= major && i < size; ++j) c.indptr.push_back(data[i++] % 16);
  for (; i < size; ++i) {
    c.indices.push_back(static_cast<std::int8_t>(data[i]) % 10);
    c.data.push_back(1);
  }
  tavo::MessageLog log;
  const auto nnz = static_cast<std::int64_t>(c.data.size());
  if (!tavo::CheckSparseStructure(c, major, minor, nnz, "m", log)) {
    if (log.Lines().empty()) __builtin_trap();
    return;
  }
  for (std::int64_t j = 0; j < major; ++j)
    for (std::int64_t k = c.indptr[j]; k < c.indptr[j + 1]; ++k)
      if (c.indices.at(k) < 0 || c.indices.at(k) >= minor) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tavo::MessageLog log;
  tavo::BiomTable table;
  if (tavo::ReadBiomJson(text, table, log)) {
    tavo::DataSet set;
    tavo::MessageLog made;
    tavo::DataSetFromBiom(std::move(table), set, made);
  } else if (log.Lines().empty()) {
    __builtin_trap();  // a refusal always says why
  }
  CheckStructure(data, size);
  return 0;
}
