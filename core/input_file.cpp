#include "core/input_file.h"

#include "core/dataset_ops.h"

namespace tavo {

bool LoadFromPath(GlobalRecord&, LoadState&, MessageLog&, DebugFile&, const std::string&,
                  std::string&, const std::function<void()>&) {
  return false;
}

std::string LoadedLabel(const std::string& fileName, const GlobalRecord& G) {
  return FormatString("Loaded: %s\r\n%d samples   %d spp   %d inds", fileName.c_str(), G.QdMax,
                      G.SpMax, G.TotalInds);
}

bool ReadHeader(GlobalRecord&, MessageLog&) { return false; }
bool ReadBody(GlobalRecord&, MessageLog&) { return false; }
bool ReadVectorBody(GlobalRecord&, MessageLog&) { return false; }
bool WriteQAFile(GlobalRecord&, MessageLog&) { return false; }

}  // namespace tavo
