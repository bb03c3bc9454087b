// A fresh scratch directory for each test that works on real files, removed
// afterwards, with whole-file byte reads and writes inside it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

class ScratchDirTest : public testing::Test {
 protected:
  explicit ScratchDirTest(std::string directoryPrefix) : directoryPrefix_(std::move(directoryPrefix)) {}

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / (directoryPrefix_ + "XXXXXX")).string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string PathOf(const std::string& name) const { return (dir / name).string(); }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path dir;

 private:
  std::string directoryPrefix_;
};
