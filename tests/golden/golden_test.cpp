// Golden files: the complete outputs of fixed-seed tavo-cli jobs (every file
// the job leaves, its log on standard output, its standard error and exit
// status) are kept under expected/<job>/ and compared byte for byte. A change
// that shifts every number the same way passes run-against-run tests; it does
// not pass these.
//
// A deliberate change of output regenerates them, in the commit that makes
// the change and with the reason in its message:
//     TAVO_UPDATE_GOLDEN=1 build/tests/golden/golden_tests

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tavo {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = TAVO_GOLDEN_DIR;

struct GoldenJob {
  std::string name;
  std::string arguments;
};

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// jobs.txt: "name | arguments" per line; '#' starts a comment line.
std::vector<GoldenJob> ReadJobs() {
  std::vector<GoldenJob> jobs;
  std::ifstream in(kGoldenDir / "jobs.txt");
  for (std::string line; std::getline(in, line);) {
    const auto bar = line.find('|');
    if (line.empty() || line[0] == '#' || bar == std::string::npos) continue;
    jobs.push_back({Trim(line.substr(0, bar)), Trim(line.substr(bar + 1))});
  }
  return jobs;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path());
  return files;
}

// The input file of a job: the word after the command.
std::string InputOf(const std::string& arguments) {
  std::istringstream words(arguments);
  std::string command, input;
  words >> command >> input;
  return input;
}

// Runs the job in a fresh folder holding only its input file and returns what
// it leaves there (the input removed), with its standard streams and status.
std::map<std::string, std::string> RunJob(const GoldenJob& job) {
  const fs::path dir =
      fs::temp_directory_path() / ("tavo_golden_" + job.name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string input = InputOf(job.arguments);
  fs::copy_file(kGoldenDir / "inputs" / input, dir / input);
  const std::string command = "cd '" + dir.string() + "' && '" TAVO_CLI_PATH "' " + job.arguments +
                              " > stdout.txt 2> stderr.txt";
  const int raw = std::system(command.c_str());
  WriteBytes(dir / "status.txt", std::to_string(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1) + "\n");
  auto files = FilesIn(dir);
  if (files[input] == ReadBytes(kGoldenDir / "inputs" / input)) files.erase(input);
  fs::remove_all(dir);
  return files;
}

// Where two texts part: the first differing line, numbered from 1.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected), b(actual);
  std::string lineA, lineB;
  for (int number = 1;; ++number) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "line ends or final bytes differ";
    if (!moreA || !moreB || lineA != lineB) {
      return "line " + std::to_string(number) + "\n  expected: " + (moreA ? lineA : "<end>") +
             "\n  actual:   " + (moreB ? lineB : "<end>");
    }
  }
}

class GoldenTest : public ::testing::TestWithParam<GoldenJob> {};

TEST_P(GoldenTest, OutputsMatchByteForByte) {
  const GoldenJob& job = GetParam();
  const auto actual = RunJob(job);
  const fs::path expectedDir = kGoldenDir / "expected" / job.name;

  if (std::getenv("TAVO_UPDATE_GOLDEN")) {
    fs::remove_all(expectedDir);
    fs::create_directories(expectedDir);
    for (const auto& [name, bytes] : actual) WriteBytes(expectedDir / name, bytes);
    GTEST_SKIP() << "rewrote " << expectedDir;
  }

  ASSERT_TRUE(fs::is_directory(expectedDir)) << "no golden files for " << job.name;
  const auto expected = FilesIn(expectedDir);
  for (const auto& [name, bytes] : expected) {
    const auto found = actual.find(name);
    if (found == actual.end()) {
      ADD_FAILURE() << job.name << ": " << name << " was not written";
    } else if (found->second != bytes) {
      ADD_FAILURE() << job.name << ": " << name << " differs at "
                    << FirstDifference(bytes, found->second);
    }
  }
  for (const auto& [name, bytes] : actual)
    EXPECT_TRUE(expected.count(name)) << job.name << ": unexpected file " << name;
}

INSTANTIATE_TEST_SUITE_P(Jobs, GoldenTest, ::testing::ValuesIn(ReadJobs()),
                         [](const ::testing::TestParamInfo<GoldenJob>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace tavo
