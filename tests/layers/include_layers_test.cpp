/*
 * Applies IncludeViolations first to the real source tree, then to throwaway trees holding one
 * small file each. The throwaway trees show that the check refuses what it should, lets allowed
 * includes through and reports the right place, which a clean result on the real tree could not
 * show by itself.
 */
#include "include_layers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

TEST(LayeredIncludes, SourceTreeIncludesOnlyDownwards) {
  // Each violation becomes its own failure, so one run lists them all.
  const std::vector<std::string> violations = IncludeViolations(TAVO_SOURCE_DIR);
  for (const std::string& v : violations) ADD_FAILURE() << v;
  EXPECT_TRUE(violations.empty());
}

// Creates the parent folders first, since an ofstream does not. The temporary stream closes at the
// end of its statement, so the text is on disk before the scan reads it.
void WriteSource(const fs::path& root, const std::string& name, const std::string& text) {
  fs::create_directories((root / name).parent_path());
  std::ofstream(root / name) << text;
}

struct IncludeCase {
  const char* file;
  const char* text;
  // True expects exactly one violation, so a refused text must hold just one forbidden include.
  bool refused;
};

TEST(LayeredIncludes, RefusesIncludesUpOrSideways) {
  const IncludeCase cases[] = {
      {"core/a.h", "#include \"runs/run_loop.h\"\n", true},
      {"core/b.cpp", "#include \"core/dataset.h\"\n#include \"b.h\"\n", false},
      {"random/a.cpp", "  #  include \"estimators/chao.h\"\n", true},
      {"estimators/a.h", "#include \"diversity/hill_curve.h\"\n", true},
      {"diversity/a.h", "#include \"random/random_generator.h\"\n#include \"core/dataset.h\"\n",
       false},
      {"diversity/b.h", "#include \"estimators/chao.h\"\n", true},
      {"diversity/c.h", "#include \"runs/run_loop.h\"\n", true},
      {"runs/a.cpp", "#include \"diversity/hill_curve.h\"\n#include \"estimators/chao.h\"\n",
       false},
      {"runs/b.cpp", "#include \"plot/plot.h\"\n", true},
      {"runs/c.cpp", "#include <QImage>\n", true},
      {"plot/a.cpp", "#include <QImage>\n#include \"runs/run_loop.h\"\n", false},
      {"plot/b.cpp", "#include \"app/main_window.h\"\n", true},
      {"cli/a.cpp", "#include \"app/main_window.h\"\n", true},
      {"app/a.cpp", "#include \"cli/batch_job.h\"\n", true},
      {"app/b.cpp", "#include \"plot/plot.h\"\n#include \"tavo/run.h\"\n", false},
      {"app/c.cpp", "#include \"diversity/hill_curve.h\"\n", true},
      {"estimators/tools/a.cpp", "#include \"runs/run_loop.h\"\n", true},
  };
  for (const IncludeCase& c : cases) {
    // A new folder for each case keeps the files of earlier cases out of the count.
    TempDir dir;
    WriteSource(dir.Path(), c.file, c.text);
    EXPECT_EQ(IncludeViolations(dir.Path()).size(), c.refused ? 1u : 0u)
        << c.file << ": " << c.text;
  }
}

TEST(LayeredIncludes, NamesFileAndLine) {
  TempDir dir;
  WriteSource(dir.Path(), "estimators/chao.h",
              "#pragma once\n\n#include \"runs/result_records.h\"\n");
  EXPECT_EQ(IncludeViolations(dir.Path()),
            std::vector<std::string>{"estimators/chao.h:3: #include \"runs/result_records.h\""});
}

}  // namespace
}  // namespace tavo
