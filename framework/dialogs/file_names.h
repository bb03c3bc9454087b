// File names for the file and directory dialogs: wildcard matching without
// regard to letter case, names expanded against a directory of the dialog's
// own (not the process's), and one directory's listing in display order.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

/// The longest name a dialog's name line holds (a full path of the system).
inline constexpr int maxFileNameLength = 4095;

/// One entry of a directory listing.
struct TFileEntry {
  std::string name;
  bool directory = false;
  std::uint64_t size = 0;
  std::time_t time = 0;
};

/// Whether `name` holds a wildcard character (* or ?).
bool HasWildcard(std::string_view name);

/// Whether `name` matches `pattern`: * stands for any run of characters,
/// ? for one, other characters match without regard to case (Latin and
/// CP866 Cyrillic letters). As on DOS, a pattern ending in ".*" also
/// matches a name without a dot, so "*.*" matches every name.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

/// Whether `text` begins with `prefix`, letters compared as in
/// MatchesWildcard.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

/// `name` as a normalised full path: relative names are taken from
/// `directory`; ".", ".." and doubled or trailing slashes are resolved.
/// Empty for an empty name.
std::string ExpandFileName(const std::string& directory, const std::string& name);

/// A name typed in a dialog (code page 866, relative to `directory` or
/// absolute) as the bytes to use on disk, its slashes kept. A component
/// shown with the unkept character is the entry of its directory that
/// shows exactly so, which keeps names that do not convert reachable.
std::string TypedFileName(const std::string& directory, std::string_view typed);

/// The directory that holds `path` (a full path): "/" for the root's entries.
std::string DirectoryPart(const std::string& path);

/// The last component of `path`.
std::string NamePart(const std::string& path);

bool IsDirectory(const std::string& path);

/// The process's working directory, "/" when it cannot be found.
std::string CurrentDirectory();

/// The entries of `directory`: ".." (except at the root), then the
/// subdirectories, then the files that match `wildcard` (none for an empty
/// one), each group sorted without regard to case. Hidden names (those
/// starting with a dot) are left out. Empty when it cannot be read.
std::vector<TFileEntry> ListDirectory(const std::string& directory, std::string_view wildcard);

/// `text` cut for a display `width` columns wide, keeping its end behind
/// "..." (a path's most telling part is its tail).
std::string ShortenFromLeft(const std::string& text, int width);
