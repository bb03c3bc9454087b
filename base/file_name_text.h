// File names between the disk and the screen. On disk a name is a byte
// string, UTF-8 where the locale says so; inside the program it is code
// page 866 text. A name that does not convert is shown with the unkept
// character, and the program keeps using its exact bytes.
#pragma once

#include <string>
#include <string_view>

/// Whether the locale (LC_ALL, else LC_CTYPE, else LANG) names UTF-8.
bool FileNamesAreUtf8();

/// The name or path as code page 866 text for display: UTF-8 decoded,
/// bytes that are not valid UTF-8 or characters the code page lacks shown
/// as the unkept character. The bytes themselves where names are not UTF-8.
std::string DisplayFileName(std::string_view diskName);

/// A name typed in the program (code page 866) as the bytes to use on disk.
std::string DiskFileName(std::string_view typedName);

/// Whether `diskName` shows exactly as itself: DiskFileName of its display
/// form gives it back.
bool FileNameConverts(std::string_view diskName);
