#pragma once
// How the front ends word a sample metadata file that cannot be used, the
// line ended by a line feed. (The refusals of its content, and the notes on
// the samples grouped, come from the reading and grouping themselves.)

#include <string>

namespace tavo {

std::string MetadataFileUnreadable(const std::string& path);

}  // namespace tavo
