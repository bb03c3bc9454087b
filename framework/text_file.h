// Reading an editor's file whole, and saving it so that a failure can never
// leave the old file damaged: a new file is written next to the real one
// and renamed over it only once it is complete on disk.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

enum class TFileReadResult { Ok, TooLarge, ReadError };

/// Reads the file at `path` into `text`; TooLarge when it holds more than
/// `limit` bytes (then `text` is left empty). Anything but a regular file
/// is a ReadError, found without waiting.
TFileReadResult ReadTextFile(const std::string& path, std::size_t limit,
                             std::string& text);

/// `name` as a full, normalised path (relative names are taken from the
/// current directory); empty for an empty name.
std::string ExpandPath(const std::string& name);

/// The file a save really writes: `path` with symbolic links followed (the
/// last target even when it does not exist yet).
std::string ResolveSaveTarget(const std::string& path);

/// Writes all of `data` to `fd`, going on after interruptions and short
/// writes; false on an error. Uses nothing but write(), so a signal handler
/// may call it.
bool WriteAll(int fd, std::string_view data);

/// Writes the parts one after another as the new contents of `path`: to a
/// fresh file in the target's directory with the old file's mode and owner,
/// flushed to disk and renamed over the old one. False on any failure, and
/// then the old file is untouched and no stray file is left.
bool WriteFileSafely(const std::string& path,
                     std::initializer_list<std::string_view> parts);
