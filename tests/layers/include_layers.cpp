/*
 * Scans the folder of each layer in a fixed table for includes that the table does not allow.
 * IncludeViolations walks the folders under root and passes each .h or .cpp file to CheckFile,
 * which matches it line by line and asks FolderOf and Allowed about each quoted include. The table
 * is the only shared state and is never changed.
 */
#include "include_layers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace tavo {
namespace {

namespace fs = std::filesystem;

struct Layer {
  std::set<std::string> mayInclude;  // besides itself
  bool qtFree;
};

// The sets are not transitive: app may include plot, but not runs, which plot itself may include.
// A folder missing from this table is neither scanned nor refused as a target.
const std::map<std::string, Layer>& Layers() {
  static const std::map<std::string, Layer> layers{
      {"threads", {{}, true}},
      {"core", {{"threads"}, true}},
      {"random", {{"threads", "core"}, true}},
      {"estimators", {{"threads", "core", "random"}, true}},
      {"diversity", {{"threads", "core", "random"}, true}},
      {"compare", {{"threads", "core", "random", "diversity"}, true}},
      {"runs", {{"threads", "core", "random", "estimators", "diversity"}, true}},
      {"jobio",
       {{"threads", "core", "random", "estimators", "diversity", "compare", "runs"}, true}},
      {"wording",
       {{"threads", "core", "random", "estimators", "diversity", "compare", "runs", "jobio"},
        true}},
      {"plot",
       {{"threads", "core", "random", "estimators", "diversity", "compare", "runs", "jobio"},
        false}},
      // tavo-cli and the window reach the computation through the API (tavo/)
      // alone.
      {"app", {{"plot"}, false}},
      {"cli", {{"plot"}, false}},
      // The fuzz targets reach the program below its front ends, without Qt.
      {"fuzz",
       {{"threads", "core", "random", "estimators", "diversity", "compare", "runs", "jobio",
         "wording", "cli"},
        true}},
  };
  return layers;
}

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".cpp";
}

// A quoted include names a header by its folder ("runs/run_loop.h"); one
// without a folder is a header beside the file.
std::string FolderOf(const std::string& include) {
  const std::size_t slash = include.find('/');
  return slash == std::string::npos ? std::string() : include.substr(0, slash);
}

// From app, "tavo/run.h" passes because tavo is no key of the table, while
// "diversity/hill_curve.h" fails because app lists only plot.
bool Allowed(const std::string& from, const Layer& layer, const std::string& target) {
  if (target.empty() || target == from) return true;
  if (Layers().count(target) == 0) return true;  // not a layer of the program
  return layer.mayInclude.count(target) != 0;
}

void CheckFile(const fs::path& root, const fs::path& file, const std::string& from,
               const Layer& layer, std::vector<std::string>& violations) {
  // Anchored at the line start with optional spaces around the #, so an include behind // does not
  // match.
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  static const std::regex qt(R"(^\s*#\s*include\s*<Q)");
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::smatch m;
    // The search must come first, as it fills m, whose first group is the path between the quotes.
    const bool up = std::regex_search(line, m, quoted) && !Allowed(from, layer, FolderOf(m[1]));
    const bool qtHeader = layer.qtFree && std::regex_search(line, qt);
    if (up || qtHeader)
      violations.push_back(fs::relative(file, root).string() + ":" + std::to_string(n) + ": " +
                           line);
  }
}

}  // namespace

std::vector<std::string> IncludeViolations(const fs::path& root) {
  std::vector<std::string> violations;
  for (const auto& [folder, layer] : Layers()) {
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir)) continue;
    // Files in subfolders keep the top folder's rules: estimators/tools/a.cpp is checked as
    // estimators.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file() && IsSource(entry.path()))
        CheckFile(root, entry.path(), folder, layer, violations);
  }
  // Directory iteration has no specified order, so sorting makes the report repeatable. It sorts
  // as text, which puts a.h:10 before a.h:9.
  std::sort(violations.begin(), violations.end());
  return violations;
}

}  // namespace tavo
