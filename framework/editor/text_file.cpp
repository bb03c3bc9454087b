// Crash-safe saves for the editors, on plain POSIX
// calls so every failure is seen and the old file is never opened for
// writing.
#include "framework/editor/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr int MaxLinkHops = 40;

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the new file the old one's permissions and, where allowed, owner.
bool CopyAttributes(int fd, const std::string& target) {
  struct stat old {};
  if (::lstat(target.c_str(), &old) != 0) return errno == ENOENT && ::fchmod(fd, NewFileMode()) == 0;
  if (!S_ISREG(old.st_mode)) return false;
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

TFileStamp StampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return {true, static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
          info.st_mtim.tv_nsec};
}

std::string ExpandPath(const std::string& name) {
  if (name.empty()) return name;
  std::filesystem::path path(name);
  std::error_code error;
  if (path.is_relative()) {
    std::filesystem::path here = std::filesystem::current_path(error);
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
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) break;
    std::string next(link.data(), static_cast<std::size_t>(length));
    target = !next.empty() && next.front() == '/' ? next : DirectoryOf(target) + "/" + next;
  }
  return target;
}

namespace {

// A write by anyone but the superuser clears the setuid and setgid bits;
// only then is the mode given back, since only the owner may set it and a
// file of another user's is written in place too.
bool ModeKept(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) == (old.st_mode & 07777)) return true;
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// The in-place form for a file that cannot be replaced by a rename: its
// directory is closed to new files or to replacing it (sticky, the file of
// another user), or it has other hard links that must
// keep seeing the new text. The old contents are held in memory and put
// back when the new ones cannot be written whole.
TInPlaceOutcome RewriteInPlace(const std::string& target, const struct stat& old,
                               std::initializer_list<std::string_view> parts) {
  std::string previous;
  if (ReadTextFile(target, static_cast<std::size_t>(old.st_size), previous) != TFileReadResult::Ok)
    return TInPlaceOutcome::Unchanged;
  int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return TInPlaceOutcome::Unchanged;
  TInPlaceOutcome outcome = TInPlaceOutcome::Written;
  if (::ftruncate(fd, 0) != 0 || !WriteParts(fd, parts)) {
    bool back = ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, previous) && ::fsync(fd) == 0;
    outcome = back ? TInPlaceOutcome::Restored : TInPlaceOutcome::NotRestored;
  } else if (!ModeKept(fd, old)) {
    outcome = TInPlaceOutcome::Unfinished;
  }
  if (::close(fd) != 0 && outcome == TInPlaceOutcome::Written) outcome = TInPlaceOutcome::Unfinished;
  return outcome;
}

// The file that becomes the new `target`. A named one is NAME.save-XXXXXX,
// so a crash leaves it where the user finds it; an unnamed one (O_TMPFILE)
// leaves nothing and gets its name only once it is complete.
struct TNewFile {
  int fd = -1;
  std::string name;  // empty while unnamed
};

TNewFile CreateNewFile(const std::string& target, bool unnamed) {
  TNewFile file;
  if (unnamed) file.fd = ::open(DirectoryOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (file.fd >= 0) return file;
  file.name = target.substr(0, target.size() - BaseNameOf(target).size()) + BaseNameOf(target).substr(0, 200) +
              ".save-XXXXXX";
  file.fd = ::mkostemp(file.name.data(), O_CLOEXEC);
  return file;
}

// Gives an unnamed file a unique NAME.save-N name beside `target`.
bool NameNewFile(TNewFile& file, const std::string& target) {
  if (!file.name.empty()) return true;
  std::string self = "/proc/self/fd/" + std::to_string(file.fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = target + ".save-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      file.name = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// A new file beside `target`, written whole, given the old one's owner and
// mode last (a write would clear setuid and setgid bits), then renamed over.
bool ReplaceByRename(const std::string& target, std::initializer_list<std::string_view> parts, bool unnamed) {
  TNewFile file = CreateNewFile(target, unnamed);
  if (file.fd < 0) return false;
  bool ok = WriteParts(file.fd, parts);
  // Test-only: a slow disk, so a test can end the program mid-save.
  if (const char* delay = std::getenv("QUORVEX_TEST_SAVE_DELAY")) ::sleep(static_cast<unsigned>(std::atoi(delay)));
  ok = ok && CopyAttributes(file.fd, target) && ::fsync(file.fd) == 0 && NameNewFile(file, target);
  ok = (::close(file.fd) == 0) && ok;
  ok = ok && ::rename(file.name.c_str(), target.c_str()) == 0;
  if (!ok) {
    if (!file.name.empty()) ::unlink(file.name.c_str());
    return false;
  }
  SyncDirectory(DirectoryOf(target));
  return true;
}

// Whether a new file may be renamed over `target`: its directory takes new
// files and, when sticky (as /tmp is), lets this user replace that one,
// which only its owner, the directory's owner or the superuser may.
bool DirectoryTakesReplacement(const std::string& target, const struct stat& old) {
  const std::string directory = DirectoryOf(target);
  struct stat info {};
  if (::access(directory.c_str(), W_OK | X_OK) != 0 || ::stat(directory.c_str(), &info) != 0) return false;
  const uid_t self = ::geteuid();
  return (info.st_mode & S_ISVTX) == 0 || self == 0 || self == old.st_uid || self == info.st_uid;
}

bool WriteTarget(const std::string& target, std::initializer_list<std::string_view> parts, TInPlaceWrite& inPlace) {
  struct stat old {};
  if (::lstat(target.c_str(), &old) != 0) {
    return errno == ENOENT && ReplaceByRename(target, parts, false);
  }
  if (!S_ISREG(old.st_mode)) return false;
  // A file its owner made read-only is refused, as other careful editors do.
  if (::access(target.c_str(), W_OK) != 0) return false;
  inPlace.hardLinks = old.st_nlink > 1;
  if (!inPlace.hardLinks && DirectoryTakesReplacement(target, old)) return ReplaceByRename(target, parts, false);
  inPlace.outcome = RewriteInPlace(target, old, parts);
  return inPlace.outcome == TInPlaceOutcome::Written;
}

}  // namespace

bool WriteFileSafely(const std::string& path, std::initializer_list<std::string_view> parts,
                     TInPlaceWrite* inPlace) {
  TInPlaceWrite ignored;
  TInPlaceWrite& report = inPlace != nullptr ? *inPlace : ignored;
  report = {};
  return WriteTarget(ResolveSaveTarget(path), parts, report);
}

bool WriteOwnFileSafely(const std::string& path,
                        std::initializer_list<std::string_view> parts) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 ? !S_ISREG(info.st_mode) : errno != ENOENT) return false;
  return ReplaceByRename(path, parts, true);
}
