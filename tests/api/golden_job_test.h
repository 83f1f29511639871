#pragma once
// What the API tests share: the golden files of the tavo-cli jobs they
// repeat, and a working directory of each test's own, since loading and
// running write there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/temp_dir.h"

namespace tavo {

inline const std::filesystem::path kGolden = TAVO_GOLDEN_DIR;

// The golden file of a job, as tavo-cli wrote it.
inline std::string Expected(const std::string& job, const std::string& file) {
  return ReadFile((kGolden / "expected" / job / file).string());
}

class GoldenJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

 private:
  TempDir dir_;
  std::filesystem::path previous_;
};

}  // namespace tavo
