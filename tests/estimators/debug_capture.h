#pragma once
// A debug file opened on a scratch path, whose text a test can read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/debug_file.h"

namespace tavo::test {

class DebugCapture {
 public:
  DebugCapture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("tavo_dbg_") + info->test_suite_name() + "_" + info->name() + ".dbg";
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    file.Open(path_.string());
  }
  ~DebugCapture() {
    file.Close();
    std::filesystem::remove(path_);
  }

  std::string Text() {
    file.Flush();
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  DebugFile file;

 private:
  std::filesystem::path path_;
};

}  // namespace tavo::test
