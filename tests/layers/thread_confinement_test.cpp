/*
 * Runs the thread check on the real source tree, then on small trees holding one file each. This
 * file lies in the scanned tree and outside the exempt folders, so it must obey the rule it tests.
 * The sample sources are therefore assembled at run time from split names.
 */
#include "thread_confinement.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

TEST(ThreadConfinement, SourceTreeStartsThreadsOnlyInItsThreadingLayer) {
  const std::vector<std::string> found = ThreadsOutsideTheirLayer(TAVO_SOURCE_DIR);
  for (const std::string& f : found) ADD_FAILURE() << f;
  EXPECT_TRUE(found.empty());
}

// The names of the thread types, put together so that this file does not
// name them itself.
const std::string kThread = std::string("std::") + "thread";
// The scan reads comments as well, so the full names must not be spelled out in one either.
const std::string kJThread = std::string("std::") + "jthread";

// text owns its string because the cases are built by concatenation; a pointer into such a
// temporary would dangle.
struct ThreadCase {
  const char* file;
  std::string text;
  bool refused;
};

TEST(ThreadConfinement, RefusesThreadsOutsideTheLayer) {
  // In app/a.h only the second line counts, as including the header names no type. The accepted
  // cases cover both exempt folders, a name that merely contains "thread", a build folder and a
  // file that is not a source.
  const ThreadCase cases[] = {
      {"runs/a.cpp", "  std::vector<" + kJThread + "> workers;\n", true},
      {"diversity/a.cpp", "n = " + kThread + "::hardware_concurrency();\n", true},
      {"app/a.h", "#include <thread>\n" + kThread + " worker_;\n", true},
      {"tests/runs/a.cpp", kThread + " t([] {});\n", true},
      {"bench/a.cpp", kJThread + " t([] {});\n", true},
      {"threads/a.cpp", kThread + " t([] {});\n", false},
      {"tests/threads/a.cpp", kThread + " t([] {});\n", false},
      {"app/b.cpp", "std::this_thread::yield();\n", false},
      {"build/app/moc_a.cpp", kThread + " t;\n", false},
      {"runs/notes.txt", kThread + " t;\n", false},
  };
  for (const ThreadCase& c : cases) {
    TempDir dir;
    fs::create_directories((dir.Path() / c.file).parent_path());
    std::ofstream(dir.Path() / c.file) << c.text;
    // A count of exactly one also shows that no line is reported twice.
    EXPECT_EQ(ThreadsOutsideTheirLayer(dir.Path()).size(), c.refused ? 1u : 0u)
        << c.file << ": " << c.text;
  }
}

TEST(ThreadConfinement, NamesFileAndLine) {
  TempDir dir;
  fs::create_directories(dir.Path() / "diversity");
  std::ofstream(dir.Path() / "diversity/a.cpp")
      << "#include <thread>\n\n" + kJThread + " helper;\n";
  EXPECT_EQ(ThreadsOutsideTheirLayer(dir.Path()),
            std::vector<std::string>{"diversity/a.cpp:3: " + kJThread + " helper;"});
}

}  // namespace
}  // namespace tavo
