// Wildcards, path expansion and directory listings for the file dialogs.
#include "framework/dialogs/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "base/file_name_text.h"
#include "base/text_format.h"

namespace {

// Upper case of Latin and CP866 Cyrillic letters, for comparing names.
unsigned char FoldCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  // The two Cyrillic lower-case runs lie at different distances from their capitals: 0xA0-0xAF
  // maps to 0x80-0x8F and 0xE0-0xEF to 0x90-0x9F. Any byte outside the three ranges compares as
  // itself.
  if (c >= 0xA0 && c <= 0xAF) return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xEF) return static_cast<unsigned char>(c - 0x50);
  return c;
}

bool SameLetter(char a, char b) {
  return FoldCase(static_cast<unsigned char>(a)) == FoldCase(static_cast<unsigned char>(b));
}

// Glob matching with one saved position for the latest '*': on a mismatch
// that star takes one more character.
bool MatchGlob(std::string_view pattern, std::string_view name) {
  // Pattern "*ab" against "aab": the star first takes nothing, 'a' matches, then 'b' meets the
  // second 'a', so the star takes one character and "ab" matches from position 1.
  std::size_t p = 0, n = 0;
  std::size_t starAt = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    // Tested before the literal comparison, so a star in the pattern is a wildcard even where the
    // name itself holds '*'.
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up; a pattern remainder other than stars, as in "a?" against "a", means no
  // match.
  return p == pattern.size();
}

bool LessIgnoringCase(const TFileEntry& a, const TFileEntry& b) {
  auto folded = [](char c) { return FoldCase(static_cast<unsigned char>(c)); };
  auto ia = a.name.begin(), ib = b.name.begin();
  for (; ia != a.name.end() && ib != b.name.end(); ++ia, ++ib) {
    if (folded(*ia) != folded(*ib)) return folded(*ia) < folded(*ib);
  }
  // A name that is a prefix of the other sorts first: "ab" before "abc".
  if (ia != a.name.end() || ib != b.name.end()) return ib != b.name.end();
  return a.name < b.name;  // names that differ in case only keep a fixed order
}

// The entry for `name` in `directory`; a link that leads nowhere counts as
// a file with the link's own data.
bool StatEntry(const std::string& directory, const std::string& name, TFileEntry& entry) {
  // The root already ends in a slash, so joining it like other directories would give "//name".
  std::string path = directory == "/" ? "/" + name : directory + "/" + name;
  struct stat info {};
  // stat follows links, so a link to a directory is listed as a directory; lstat is the fallback
  // for dangling ones. When both fail, `entry` is left untouched.
  if (::stat(path.c_str(), &info) != 0 && ::lstat(path.c_str(), &info) != 0) return false;
  entry.name = name;
  entry.directory = S_ISDIR(info.st_mode);
  entry.size = static_cast<std::uint64_t>(info.st_size);
  entry.time = info.st_mtime;
  return true;
}

}  // namespace

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (MatchGlob(pattern, name)) return true;
  // A trailing ".*" also accepts names without a dot: "*.*" fails on "Makefile" as a glob, then is
  // retried as "*" and matches.
  bool anyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
  return anyExtension && name.find('.') == std::string_view::npos &&
         MatchGlob(pattern.substr(0, pattern.size() - 2), name);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The size test must come first, because std::equal reads as many characters from `text` as
  // `prefix` has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), SameLetter);
}

// An empty name stays empty and does not become the directory; an absolute name ignores
// `directory`.
std::string ExpandFileName(const std::string& directory, const std::string& name) {
  if (name.empty()) return name;
  std::filesystem::path path(name);
  if (path.is_relative()) path = std::filesystem::path(directory) / path;
  // Works on the text alone, so ".." drops the component before it even if that is a link. "../b/"
  // in "/home/a" gives "/home/b/", and the loop below then strips the slash but spares a lone "/".
  std::string full = path.lexically_normal().string();
  while (full.size() > 1 && full.back() == '/') full.pop_back();
  return full;
}

std::string DirectoryPart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  // "/a/b" gives "/a", while "/a" gives "/" rather than an empty string.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NamePart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string CurrentDirectory() {
  // With an error code, current_path reports failure without throwing, and the root stands in.
  std::error_code error;
  std::string here = std::filesystem::current_path(error).string();
  return error || here.empty() ? "/" : here;
}

namespace {

// The disk name of one typed component inside `directory`.
std::string TypedComponent(const std::string& directory, std::string_view typed) {
  // Such text is matched against the displayed form of each entry on disk, and the first match in
  // readdir order wins. With no match, or a directory that does not open, the text is converted
  // directly.
  if (typed.find(kUnkeptCharacter) != std::string_view::npos) {
    std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(directory.c_str()), ::closedir);
    while (stream != nullptr) {
      const dirent* entry = ::readdir(stream.get());
      if (entry == nullptr) break;
      if (DisplayFileName(entry->d_name) == typed) return entry->d_name;
    }
  }
  return DiskFileName(typed);
}

}  // namespace

// Goes left to right because each component is looked up in the directory named by the disk names
// already found: for "a/b" in "/d", "a" is sought in "/d", then "b" in "/d/a". Slashes are kept as
// typed, leading and trailing ones included.
std::string TypedFileName(const std::string& directory, std::string_view typed) {
  std::string disk;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = std::min(typed.find('/', start), typed.size());
    std::string_view part = typed.substr(start, slash - start);
    // The "." is needed for the first component, since ExpandFileName returns an empty name
    // unchanged.
    if (!part.empty()) disk += TypedComponent(ExpandFileName(directory, disk.empty() ? "." : disk), part);
    if (slash == typed.size()) return disk;
    disk += '/';
    start = slash + 1;
  }
}

std::vector<TFileEntry> ListDirectory(const std::string& directory, std::string_view wildcard) {
  std::vector<TFileEntry> directories, files;
  std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(directory.c_str()), ::closedir);
  if (stream == nullptr) return directories;
  // Dot names, directories included, are listed only when the wildcard itself begins with a dot.
  bool showHidden = !wildcard.empty() && wildcard.front() == '.';
  while (const dirent* item = ::readdir(stream.get())) {
    std::string name = item->d_name;
    if (name == "." || name == ".." || (name.front() == '.' && !showHidden)) continue;
    TFileEntry entry;
    // An entry that can't be examined, for instance one deleted since readdir returned it, is left
    // out.
    if (!StatEntry(directory, name, entry)) continue;
    // Directories skip the wildcard test, so they stay reachable whatever the pattern.
    if (entry.directory) {
      directories.push_back(std::move(entry));
    } else if (MatchesWildcard(wildcard, entry.name)) {
      files.push_back(std::move(entry));
    }
  }
  std::sort(directories.begin(), directories.end(), LessIgnoringCase);
  std::sort(files.begin(), files.end(), LessIgnoringCase);
  // Added after sorting so that ".." stays first; the root gets none.
  TFileEntry parent;
  if (directory != "/" && StatEntry(directory, "..", parent)) {
    directories.insert(directories.begin(), parent);
  }
  directories.insert(directories.end(), files.begin(), files.end());
  return directories;
}

std::string ShortenFromLeft(const std::string& text, int width) {
  if (static_cast<int>(text.size()) <= width) return text;
  // No room for dots and text, so only the last characters remain; a negative width gives an empty
  // string.
  if (width <= 3) return text.substr(text.size() - static_cast<std::size_t>(std::max(width, 0)));
  // "/home/user/docs" at width 10 keeps its last 7 characters: "...er/docs".
  return "..." + text.substr(text.size() - static_cast<std::size_t>(width - 3));
}
