/*
 * Words the log line for a metadata file that cannot be opened.
 */
#include "wording/metadata_wording.h"

#include "core/formatted_text.h"

namespace tavo {

std::string MetadataFileUnreadable(const std::string& path) {
  return FormatString("Error opening metadata file '%s' for reading.\n", path.c_str());
}

}  // namespace tavo
