#include "tavo/table.h"

#include "core/biom_hdf5.h"
#include "core/input_syntax.h"
#include "core/report_file.h"
#include "wording/table_wording.h"

namespace tavo {
namespace {

// The formats by the last three characters of a name, as the loader tells
// them; "iom" is a .biom file.
bool IsTableEnding(const std::string& ending) {
  return ending == "prn" || ending == "vec" || ending == "csv" || ending == "iom";
}

}  // namespace

bool CheckTableFileName(const std::string& path, MessageLog& log) {
  if (IsTableEnding(FileEnding(path))) return true;
  log.Append(TableFileNameRefusal(path));
  return false;
}

bool WriteTableFile(const DataSet& data, const std::string& path, MessageLog& log) {
  if (!CheckTableFileName(path, log)) return false;
  const std::string ending = FileEnding(path);
  if (data.IsVectorInput && ending != "vec") {
    log.Append(VectorTableRefusal());
    return false;
  }
  if (ending == "iom") return WriteBiomHdf5(data, path, log);
  const std::string text = ending == "vec"   ? VectorFileText(data)
                           : ending == "prn" ? MatrixFileText(data)
                                             : CsvTableText(data);
  return ReplaceFileContents(path, text, log);
}

}  // namespace tavo
