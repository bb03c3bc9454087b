// A fresh directory under the temporary folder for a test that works on
// real files, removed with all it holds when the object goes. A fixture
// holds one as a member, or derives from it to have `dir`, PathOf, Write
// and Read in the tests' scope.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

class ScratchDirectory {
 public:
  /// The directory is named `prefix` and six random characters, so a
  /// leftover shows which test made it.
  explicit ScratchDirectory(const std::string& prefix) : dir(Make(prefix)) {}
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  std::string PathOf(const std::string& name) const { return (dir / name).string(); }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  /// The directory's real path, as the program and its dialogs report it.
  const std::filesystem::path dir;

 private:
  static std::filesystem::path Make(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), pattern);
    return std::filesystem::canonical(pattern);
  }
};

/// Makes `directory` the working directory for the object's life.
class WorkingDirectoryChange {
 public:
  explicit WorkingDirectoryChange(const std::filesystem::path& directory)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~WorkingDirectoryChange() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }
  WorkingDirectoryChange(const WorkingDirectoryChange&) = delete;
  WorkingDirectoryChange& operator=(const WorkingDirectoryChange&) = delete;

 private:
  std::filesystem::path saved_;
};
