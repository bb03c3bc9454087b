// Reading a file's bytes whole: the one place where a user-named file is
// opened for reading, so that only regular files are read and nothing
// waits on a pipe or a device. Standard input is read the same way.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

enum class TFileReadResult { Ok, TooLarge, ReadError };

/// Reads the file at `path` into `text`; TooLarge when it holds more than
/// `limit` bytes (then `text` is left empty). Anything but a regular file
/// is a ReadError, found without waiting. `problem` says what went wrong
/// ("cannot open: No such file or directory", "not a regular file", ...).
TFileReadResult ReadFileBytes(const std::string& path, std::size_t limit, std::string& text,
                              std::string& problem);

/// Opens the file at `path` for reading as ReadFileBytes does: a regular
/// file only, found without waiting. The descriptor (close-on-exec) with
/// its `info`, or -1 with `problem` set.
int OpenRegularFile(const std::string& path, std::string& problem, struct stat& info);

/// As ReadFileBytes without the description.
TFileReadResult ReadTextFile(const std::string& path, std::size_t limit, std::string& text);

/// Reads standard input to its end, by the same rules; a terminal there is
/// refused (a ReadError) rather than waited on.
TFileReadResult ReadStandardInput(std::size_t limit, std::string& text, std::string& problem);
