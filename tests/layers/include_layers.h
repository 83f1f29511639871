#pragma once
// The layers of the source tree and the check that every #include points
// down them: threads <- core <- random <- estimators, diversity <- runs <-
// wording, plot <- app, cli. A folder may include itself and any folder below it; estimators and
// diversity do not see each other, nor do app and cli. The Qt-free folders
// include no <Q...> header either.

#include <filesystem>
#include <string>
#include <vector>

namespace tavo {

// Every include of a source file under root that breaks the order, as
// "file:line: text of the line" (paths relative to root).
std::vector<std::string> IncludeViolations(const std::filesystem::path& root);

}  // namespace tavo
