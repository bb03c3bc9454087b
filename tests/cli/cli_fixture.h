// Runs the built quorvex binary on fixture files in a private temporary
// directory and captures its output and exit code.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scratch_directory.h"
#include "tests/shared_schemes.h"

struct CommandResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class CliTest : public ::testing::Test {
 protected:
  ScratchDirectory scratch_{"quorvex_cli_"};
  const std::filesystem::path dir_ = scratch_.dir;

  /// Writes the lines with CR LF line ends; returns the file's path.
  std::string WriteSource(const std::string& name, const std::vector<std::string>& lines) {
    return WriteBytes(name, CrLfText(lines));
  }
  std::string WriteBytes(const std::string& name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  /// Runs the binary with the arguments (each quoted) and an optional
  /// environment assignment in front.
  CommandResult Run(const std::vector<std::string>& args, const std::string& environment = "") {
    std::string command = environment + " '" QUORVEX_BINARY "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    std::string outPath = (dir_ / "stdout.txt").string();
    std::string errPath = (dir_ / "stderr.txt").string();
    command += " >'" + outPath + "' 2>'" + errPath + "'";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outPath), ReadFile(errPath)};
  }

  /// Runs the binary with `inputPath` piped into its standard input.
  CommandResult RunPiped(const std::string& inputPath, const std::vector<std::string>& args) {
    return Run(args, "cat '" + inputPath + "' |");
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};
