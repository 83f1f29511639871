/*
 * Parses a BIOM 1.0 JSON text and turns it into a BiomTable whose counts are grouped by sample.
 * ReadBiomJson clears the table, parses the text and hands the root to ReadRoot, which takes the
 * ids and the shape first and the matrix only once these agree. Sparse and dense data both end up
 * as one list of in-range triples, which CompressBySample relies on when it uses their columns as
 * array positions without testing them. Each step logs its own reason and returns false, and the
 * caller's table is emptied on failure.
 */
#include "core/biom_json.h"

#include <new>
#include <nlohmann/json.hpp>

#include "core/read_guard.h"

namespace tavo {
namespace {

using Json = nlohmann::json;

struct Triple {
  std::int64_t row = 0;     // observation
  std::int64_t column = 0;  // sample
  double value = 0;
};

// Appends to ids in file order, so an id's position becomes the row or column index that the
// triples refer to.
bool ReadIds(const Json& root, const char* key, std::vector<std::string>& ids, MessageLog& log) {
  const auto list = root.find(key);
  if (list == root.end() || !list->is_array()) {
    LogPrintf(log, "Error: the BIOM 1.0 table has no \"%s\" list.\n", key);
    return false;
  }
  ids.reserve(list->size());
  for (const Json& item : *list) {
    // find is called on objects only; the test below looks at is_object first, so the end() used
    // for other items is never taken for a missing id.
    const auto id = item.is_object() ? item.find("id") : item.end();
    if (!item.is_object() || id == item.end() || !id->is_string()) {
      // Every earlier entry added one id, so the size plus 1 is this entry's number counted from
      // 1.
      LogPrintf(log, "Error: entry %zu of \"%s\" has no text \"id\".\n", ids.size() + 1, key);
      return false;
    }
    ids.push_back(id->get<std::string>());
  }
  return true;
}

bool ReadShape(const Json& root, std::int64_t& rows, std::int64_t& columns, MessageLog& log) {
  const auto shape = root.find("shape");
  // The order matters: the elements are looked at only once the array is known to hold two. A
  // number written as 2.0 is refused, as it is not stored as an integer.
  if (shape == root.end() || !shape->is_array() || shape->size() != 2 ||
      !(*shape)[0].is_number_integer() || !(*shape)[1].is_number_integer() ||
      (*shape)[0].get<std::int64_t>() < 0 || (*shape)[1].get<std::int64_t>() < 0) {
    LogPrintf(log, "Error: the BIOM 1.0 table has no \"shape\" of two whole numbers.\n");
    return false;
  }
  rows = (*shape)[0].get<std::int64_t>();
  columns = (*shape)[1].get<std::int64_t>();
  return true;
}

bool IsIndex(const Json& v) { return v.is_number_integer(); }

// [row, column, value], the row and column within the shape.
bool ReadTriple(const Json& item, std::size_t k, std::int64_t rows, std::int64_t columns, Triple& t,
                MessageLog& log) {
  if (!item.is_array() || item.size() != 3 || !IsIndex(item[0]) || !IsIndex(item[1]) ||
      !item[2].is_number()) {
    LogPrintf(log, "Error: \"data\" entry %zu is not [row, column, value].\n", k + 1);
    return false;
  }
  t = {item[0].get<std::int64_t>(), item[1].get<std::int64_t>(), item[2].get<double>()};
  if (t.row < 0 || t.row >= rows || t.column < 0 || t.column >= columns) {
    LogPrintf(log,
              "Error: \"data\" entry %zu: row %lld, column %lld is out of range of the shape "
              "%lld x %lld.\n",
              k + 1, static_cast<long long>(t.row), static_cast<long long>(t.column),
              static_cast<long long>(rows), static_cast<long long>(columns));
    return false;
  }
  return true;
}

bool ReadSparse(const Json& data, std::int64_t rows, std::int64_t columns,
                std::vector<Triple>& triples, MessageLog& log) {
  // Sized up front so that each entry is parsed straight into its place; explicit zeros in the
  // file stay as entries.
  triples.resize(data.size());
  for (std::size_t k = 0; k < data.size(); ++k)
    if (!ReadTriple(data[k], k, rows, columns, triples[k], log)) return false;
  return true;
}

bool ReadDense(const Json& data, std::int64_t rows, std::int64_t columns,
               std::vector<Triple>& triples, MessageLog& log) {
  if (static_cast<std::int64_t>(data.size()) != rows) {
    LogPrintf(log, "Error: \"data\" has %zu rows where the shape asks for %lld.\n", data.size(),
              static_cast<long long>(rows));
    return false;
  }
  for (std::size_t r = 0; r < data.size(); ++r) {
    const Json& row = data[r];
    if (!row.is_array() || static_cast<std::int64_t>(row.size()) != columns) {
      LogPrintf(log, "Error: \"data\" row %zu does not hold %lld values.\n", r + 1,
                static_cast<long long>(columns));
      return false;
    }
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (!row[c].is_number()) {
        LogPrintf(log, "Error: \"data\" row %zu, column %zu is not a number.\n", r + 1, c + 1);
        return false;
      }
      const double value = row[c].get<double>();
      // Zeros are dropped here, so the entry count passed on for a dense table is that of its
      // nonzero values.
      if (value != 0)
        triples.push_back({static_cast<std::int64_t>(r), static_cast<std::int64_t>(c), value});
    }
  }
  return true;
}

// The triples, in range, as compressed sparse columns (a column a sample).
SparseCounts CompressBySample(const std::vector<Triple>& triples, std::int64_t columns) {
  // A counting sort by column. With 3 columns and triples in columns 2, 0, 2, the counts are
  // stored one place up as {0, 1, 0, 2} and summed to {0, 1, 1, 3}: sample 0 owns entry 0, sample
  // 1 none, sample 2 entries 1 and 2.
  SparseCounts c;
  c.indptr.assign(static_cast<std::size_t>(columns) + 1, 0);
  for (const Triple& t : triples) ++c.indptr[static_cast<std::size_t>(t.column) + 1];
  for (std::size_t j = 1; j < c.indptr.size(); ++j) c.indptr[j] += c.indptr[j - 1];
  c.data.resize(triples.size());
  c.indices.resize(triples.size());
  // The next free place of each sample, kept apart because indptr must still hold the starts
  // afterwards. Within a sample the entries keep the order of the triples, and repeated ones are
  // not merged.
  std::vector<std::int64_t> next(c.indptr.begin(), c.indptr.end() - 1);
  for (const Triple& t : triples) {
    const auto k = static_cast<std::size_t>(next[static_cast<std::size_t>(t.column)]++);
    c.data[k] = t.value;
    c.indices[k] = t.row;
  }
  return c;
}

bool ReadMatrix(const Json& root, std::int64_t rows, std::int64_t columns,
                std::vector<Triple>& triples, MessageLog& log) {
  const auto type = root.find("matrix_type");
  const auto data = root.find("data");
  if (data == root.end() || !data->is_array()) {
    LogPrintf(log, "Error: the BIOM 1.0 table has no \"data\" list.\n");
    return false;
  }
  // A matrix_type that is not a string equals neither text and so reaches the error below.
  if (type != root.end() && *type == "sparse")
    return ReadSparse(*data, rows, columns, triples, log);
  if (type != root.end() && *type == "dense") return ReadDense(*data, rows, columns, triples, log);
  LogPrintf(log, "Error: the BIOM 1.0 \"matrix_type\" must be \"sparse\" or \"dense\".\n");
  return false;
}

bool ReadRoot(const Json& root, BiomTable& table, MessageLog& log) {
  if (!root.is_object()) {
    LogPrintf(log, "Error: the file is JSON but not a BIOM table (no top-level object).\n");
    return false;
  }
  std::int64_t rows = 0;
  std::int64_t columns = 0;
  std::vector<Triple> triples;
  if (!ReadIds(root, "rows", table.observationIds, log) ||
      !ReadIds(root, "columns", table.sampleIds, log) || !ReadShape(root, rows, columns, log))
    return false;
  // Compared before the matrix is read, so the columns + 1 pointers allocated later are bounded by
  // the ids really present, not by a number the file merely claims.
  if (static_cast<std::int64_t>(table.observationIds.size()) != rows ||
      static_cast<std::int64_t>(table.sampleIds.size()) != columns)
    return CheckBiomTable(table, rows, columns, 0, log);  // names the disagreement
  if (!ReadMatrix(root, rows, columns, triples, log)) return false;
  table.bySample = CompressBySample(triples, columns);
  // The entry count comes from the triples themselves, as no nnz is read from the JSON.
  return CheckBiomTable(table, rows, columns, static_cast<std::int64_t>(triples.size()), log);
}

}  // namespace

bool ReadBiomJson(std::string_view text, BiomTable& table, MessageLog& log) {
  table = BiomTable{};
  const auto read = [&] {
    // The last argument turns parse exceptions off: bad JSON comes back as a discarded value,
    // tested next.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!root.is_discarded()) return ReadRoot(root, table, log);
    LogPrintf(log, "Error: the file is not valid JSON (damaged or truncated).\n");
    return false;
  };
  const bool ok = ReadWithinEdge(
      read, [&] { LogPrintf(log, "Error: not enough memory for the table.\n"); }, log);
  // A failure can come after ids or counts were already stored, so the partial table is dropped.
  if (!ok) table = BiomTable{};
  return ok;
}

}  // namespace tavo
