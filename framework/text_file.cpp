// Whole-file reads and crash-safe saves for the editors, on plain POSIX
// calls so every failure is seen and the old file is never opened for
// writing.
#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// A save first follows symbolic links to the real target, then fills a temporary file beside it,
// copies the old attributes, syncs, closes and renames. The target's name changes hands only in
// that rename, so each earlier failure just removes the temporary file. Reading takes regular
// files only, in chunks, and gives up once the limit is passed. The hop limit here ends the walk
// through links that form a circle.
constexpr int MaxLinkHops = 40;

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // The root keeps its slash: "/a" gives "/", while "/a/b" gives "/a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode() {
  // The mask can be read only by setting it, so it is swapped out and put back. A mask of 022
  // gives mode 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the new file the old one's permissions and, where allowed, owner.
bool CopyAttributes(int fd, const std::string& target) {
  struct stat old {};
  // With no old file to copy from, the private mode mkstemp gave is widened to that of an ordinary
  // new file.
  if (::stat(target.c_str(), &old) != 0) return errno == ENOENT && ::fchmod(fd, NewFileMode()) == 0;
  if (!S_ISREG(old.st_mode)) return false;
  // Ordinary users may not give files away, so the group alone is tried next and its failure
  // accepted. The mode is set afterwards because changing the owner can clear the set-user-ID and
  // set-group-ID bits.
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

void SyncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

bool WriteParts(int fd, std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts)
    if (!WriteAll(fd, part)) return false;
  return ::fsync(fd) == 0;
}

}  // namespace

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

TFileReadResult ReadTextFile(const std::string& path, std::size_t limit,
                             std::string& text) {
  text.clear();
  // Not blocking on a pipe or a device, which is no text file anyway.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return TFileReadResult::ReadError;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return TFileReadResult::ReadError;
  }
  std::vector<char> chunk(16384);
  TFileReadResult result = TFileReadResult::Ok;
  for (;;) {
    ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) result = TFileReadResult::ReadError;
    if (got <= 0) break;
    text.append(chunk.data(), static_cast<std::size_t>(got));
    // Exactly `limit` bytes still pass; a larger file is read at most one chunk beyond.
    if (text.size() > limit) {
      result = TFileReadResult::TooLarge;
      break;
    }
  }
  ::close(fd);
  if (result != TFileReadResult::Ok) text.clear();
  return result;
}

std::string ExpandPath(const std::string& name) {
  if (name.empty()) return name;
  std::filesystem::path path(name);
  std::error_code error;
  if (path.is_relative()) {
    std::filesystem::path here = std::filesystem::current_path(error);
    // Without a current directory the name stays relative.
    if (!error) path = here / path;
  }
  std::string full = path.lexically_normal().string();
  if (full.size() > 1 && full.back() == '/') full.pop_back();
  return full;
}

std::string ResolveSaveTarget(const std::string& path) {
  std::string target = path;
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    std::vector<char> link(static_cast<std::size_t>(info.st_size) + 1024);
    ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    // A completely filled buffer may hold a cut-off link, so the walk stops at the link itself.
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) break;
    std::string next(link.data(), static_cast<std::size_t>(length));
    // A relative link counts from its own directory: /a/l pointing to ../b becomes /a/../b.
    target = !next.empty() && next.front() == '/' ? next : DirectoryOf(target) + "/" + next;
  }
  return target;
}

bool WriteFileSafely(const std::string& path,
                     std::initializer_list<std::string_view> parts) {
  std::string target = ResolveSaveTarget(path);
  std::string directory = DirectoryOf(target);
  // rename works only within one file system, hence the same directory. Cutting the base name to
  // 200 bytes leaves room for the added dot and suffix.
  std::string temporary = directory + "/." + BaseNameOf(target).substr(0, 200) + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = CopyAttributes(fd, target) && WriteParts(fd, parts);
  // The close comes first in the expression so that it runs even after a failure, and its own
  // error also cancels the rename.
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself lives in the directory, which needs its own sync to survive a crash; a
  // failure here is not reported.
  SyncDirectory(directory);
  return true;
}
