// The loader, fed the fuzzed bytes three times: as a vector file, as a matrix
// file with the auxiliary files on, and as a community table. A matrix file
// that loads writes its vector form beside it; that file must load again and
// give the same sizes, sample sizes and number of individuals, or the fuzzer
// reports a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/input_file.h"
#include "core/input_syntax.h"
#include "fuzz/work_dir.h"

namespace {

// A header may declare any table the machine could hold, but the fuzzer
// stops at 2 GB; declared tables past a million cells are left to the tests.
constexpr double kMaxDeclaredCells = 1 << 20;

std::string SecondLine(const std::string& bytes) {
  const std::size_t first = bytes.find('\n');
  if (first == std::string::npos) return {};
  const std::size_t end = bytes.find('\n', first + 1);
  std::string line = bytes.substr(first + 1, end == std::string::npos ? end : end - first - 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool DeclaredTableIsSmall(const std::string& bytes) {
  std::int32_t species = 0;
  std::int32_t samples = 0;
  if (!tavo::ParseSizesLine(SecondLine(bytes), species, samples)) return true;  // refused anyway
  return static_cast<double>(species) * samples <= kMaxDeclaredCells;
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "tavo load fuzzer: %s\n", what);
  std::abort();
}

std::optional<tavo::DataSet> Load(const std::string& path, const tavo::LoadOptions& options = {}) {
  tavo::MessageLog log;
  return tavo::LoadDataSet(path, options, log);
}

void LoadAsVector(const std::string& bytes) {
  tavo::fuzz::WriteBytes("fuzzed.vec", bytes);
  Load("fuzzed.vec");
}

// The quadrat file of a loaded matrix file is its vector form: loading it
// must give the same data (the relative abundances only to six decimals).
void CheckQuadratFileReloads(const tavo::DataSet& matrix) {
  const std::optional<tavo::DataSet> vector = Load("survey.vec");
  Check(vector.has_value(), "the quadrat file of a loaded matrix file does not load");
  const tavo::DataSet& G = *vector;
  Check(G.Title == matrix.Title, "title differs");
  Check(G.SpMax == matrix.SpMax && G.QdMax == matrix.QdMax, "sizes differ");
  Check(G.SampleSizes == matrix.SampleSizes, "sample sizes differ");
  Check(G.TotalInds == matrix.TotalInds, "number of individuals differs");
}

void LoadAsMatrix(const std::string& bytes) {
  tavo::fuzz::WriteBytes("survey.prn", bytes);
  std::remove("survey.vec");
  if (const std::optional<tavo::DataSet> matrix = Load("survey.prn", {true, {}}))
    CheckQuadratFileReloads(*matrix);
}

void LoadAsTable(const std::string& bytes) {
  tavo::fuzz::WriteBytes("table.csv", bytes);
  Load("table.csv");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavo::fuzz::EnterWorkDir();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!DeclaredTableIsSmall(bytes)) return -1;
  LoadAsVector(bytes);
  LoadAsMatrix(bytes);
  LoadAsTable(bytes);
  return 0;
}
