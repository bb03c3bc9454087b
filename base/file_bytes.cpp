// Whole-file reads on plain POSIX calls, so every failure is seen.
#include "base/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::string Problem(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

// Reads `fd` to its end into `text`, at most `limit` bytes.
TFileReadResult ReadToEnd(int fd, std::size_t limit, std::string& text, std::string& problem) {
  std::vector<char> chunk(16384);
  for (;;) {
    ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = Problem("cannot read", errno);
      return TFileReadResult::ReadError;
    }
    if (got == 0) return TFileReadResult::Ok;
    text.append(chunk.data(), static_cast<std::size_t>(got));
    if (text.size() > limit) {
      problem = "larger than the " + std::to_string(limit) + " bytes allowed";
      return TFileReadResult::TooLarge;
    }
  }
}

}  // namespace

int OpenRegularFile(const std::string& path, std::string& problem, struct stat& info) {
  // Not blocking on a pipe or a device, which is no text file anyway.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = Problem("cannot open", errno);
    return -1;
  }
  if (::fstat(fd, &info) != 0)
    problem = Problem("cannot open", errno);
  else if (!S_ISREG(info.st_mode))
    problem = S_ISDIR(info.st_mode) ? "is a directory" : "not a regular file";
  else
    return fd;
  ::close(fd);
  return -1;
}

TFileReadResult ReadFileBytes(const std::string& path, std::size_t limit, std::string& text,
                              std::string& problem) {
  text.clear();
  struct stat info {};
  int fd = OpenRegularFile(path, problem, info);
  if (fd < 0) return TFileReadResult::ReadError;
  // Room for the whole file at once: a large source grown by doubling
  // would be copied and its pages touched again at every step.
  if (info.st_size > 0)
    text.reserve(std::min(static_cast<std::size_t>(info.st_size), limit) + 1);
  TFileReadResult result = ReadToEnd(fd, limit, text, problem);
  ::close(fd);
  if (result != TFileReadResult::Ok) text.clear();
  return result;
}

TFileReadResult ReadTextFile(const std::string& path, std::size_t limit, std::string& text) {
  std::string problem;
  return ReadFileBytes(path, limit, text, problem);
}

TFileReadResult ReadStandardInput(std::size_t limit, std::string& text, std::string& problem) {
  text.clear();
  if (::isatty(STDIN_FILENO) == 1) {
    problem = "standard input is a terminal; pipe or redirect the source into it";
    return TFileReadResult::ReadError;
  }
  TFileReadResult result = ReadToEnd(STDIN_FILENO, limit, text, problem);
  if (result != TFileReadResult::Ok) text.clear();
  return result;
}
