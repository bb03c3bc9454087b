// Saving an editor's file so that a failure can never
// leave the old file damaged: a new file is written next to the real one
// and renamed over it only once it is complete on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/file_bytes.h"

/// What tells one version of a file on disk from another: its size and
/// modification time; `exists` false when there is no regular file.
struct TFileStamp {
  bool exists = false;
  long long size = 0;
  long long seconds = 0;
  long nanoseconds = 0;
  bool operator==(const TFileStamp&) const = default;
};

/// The stamp of the file at `path` (links followed).
TFileStamp StampOf(const std::string& path);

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

/// How a save that had to rewrite the file in place ended.
enum class TInPlaceOutcome : std::uint8_t {
  NotInPlace,   // the file was not to be written in place
  Written,      // the new text is in, as it should be
  Unchanged,    // the rewrite could not begin: the file is as it was
  Restored,     // the new text did not go in whole; the old contents are back
  NotRestored,  // the old contents could not be put back either
  Unfinished,   // the new text is in, but the file could not be given its mode again or closed
};

/// Why a save wrote in place, and how that ended.
struct TInPlaceWrite {
  TInPlaceOutcome outcome = TInPlaceOutcome::NotInPlace;
  bool hardLinks = false;  // for the file's other links; else its directory takes no new files
};

/// Writes the parts one after another as the new contents of `path`: to a
/// fresh file NAME.save-XXXXXX in the target's directory, flushed to disk,
/// given the old file's owner and mode and renamed over the old one. False
/// on any failure, and then the old file is untouched and no stray file is
/// left. A file the user may not write is refused; one with other hard
/// links, or in a directory closed to new files or (sticky) to replacing
/// it, is rewritten in place
/// (its old contents put back when the new ones do not fit), and a failure
/// of that is described in `inPlace`.
bool WriteFileSafely(const std::string& path,
                     std::initializer_list<std::string_view> parts, TInPlaceWrite* inPlace = nullptr);

/// WriteFileSafely for a file the program names itself: a symbolic link or
/// anything else but a regular file at `path` is refused, never followed,
/// and a hard link is replaced, not written through. The new file has no
/// name until it is whole, so even a crash mid-save leaves nothing behind.
bool WriteOwnFileSafely(const std::string& path,
                        std::initializer_list<std::string_view> parts);
