// The record layouts of the compiled scheme list and the accessors through
// which every reader takes records apart.
//   header:    <B1>(inputs)NAME(outputs)
//   local:     <B2>locals
//   statement: (arguments)CALLED(results)
//   end:       <B3>
#pragma once

#include <string>
#include <string_view>

inline constexpr char HeaderMarker = static_cast<char>(0xB1);
inline constexpr char LocalMarker = static_cast<char>(0xB2);
inline constexpr char EndMarker = static_cast<char>(0xB3);

/// A record's two groups and the name between them, as the accessors below
/// cut them, without copying.
struct RecordParts {
  std::string_view inputs;
  std::string_view name;
  std::string_view outputs;
};
RecordParts SplitRecord(std::string_view record);

/// Text between the first ")" and the next "(".
std::string RecordName(std::string_view record);
/// Characters from the second one up to, not including, the first ")".
std::string InputList(std::string_view record);
/// Text inside the second group: after the first ")" and the next "(", up
/// to the next ")".
std::string OutputList(std::string_view record);
/// A reference "$n" read as the number n (0 to 255; 0 when unreadable).
int ContactNumber(std::string_view reference);

inline bool IsHeaderRecord(std::string_view r) { return !r.empty() && r[0] == HeaderMarker; }
inline bool IsLocalRecord(std::string_view r) { return !r.empty() && r[0] == LocalMarker; }
inline bool IsEndRecord(std::string_view r) { return r.size() == 1 && r[0] == EndMarker; }
