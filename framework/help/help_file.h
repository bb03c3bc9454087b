// The help file: topics of text lines with cross references, keyed by help
// context number. THelpFile reads one from a stream it owns; the writer
// makes one. The layout is described in framework/help/help_file_format.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/streams/stream.h"

inline constexpr char kHelpFileSignature[8] = {'Q', 'V', 'X', 'H', 'E', 'L', 'P', 0x1A};
inline constexpr std::uint16_t kHelpFileVersion = 1;

/// A marked piece of a topic line that leads to another topic. Line and
/// column are 0-based; the piece is `length` bytes of that line.
struct THelpCrossRef {
  std::uint16_t line = 0;
  std::uint8_t column = 0;
  std::uint8_t length = 0;
  std::uint16_t target = 0;  // help context of the topic it leads to

  bool operator==(const THelpCrossRef&) const = default;
};

/// One topic: CP866 lines of at most 255 bytes and its cross references in
/// reading order.
struct THelpTopic {
  std::vector<std::string> lines;
  std::vector<THelpCrossRef> crossRefs;

  bool operator==(const THelpTopic&) const = default;
};

/// True when every line fits a length byte and every reference lies on
/// one line of the topic, non-empty.
bool IsWellFormed(const THelpTopic& topic);

class THelpFile {
 public:
  /// Reads and checks the index. A missing or damaged file leaves the
  /// stream's status not stOk; the file then has no topics.
  explicit THelpFile(std::unique_ptr<TStream> stream);

  TStream& Stream() { return *stream; }
  /// The contexts that have topics, ascending.
  std::vector<std::uint16_t> Contexts() const;
  /// The topic for `context`; nullptr when there is none or its stored
  /// form is damaged (then the stream's status is stReadError).
  std::unique_ptr<THelpTopic> GetTopic(std::uint16_t context);

 private:
  struct IndexEntry {
    std::uint16_t context;
    std::uint32_t offset;
    std::uint32_t size;
  };

  void ReadIndex();
  bool ReadIndexEntries(std::uint16_t count);
  const IndexEntry* FindEntry(std::uint16_t context) const;

  std::unique_ptr<TStream> stream;
  std::vector<IndexEntry> index;
};

/// Decodes one topic's stored form; nullptr when it is damaged.
std::unique_ptr<THelpTopic> DecodeHelpTopic(const std::string& bytes);

/// Collects topics and writes them as a help file.
class THelpFileWriter {
 public:
  /// Adds a topic; false (and nothing added) when the context is taken or
  /// the topic is not well formed.
  bool AddTopic(std::uint16_t context, THelpTopic topic);
  /// Writes the whole file; true when the stream took it without error.
  bool WriteTo(TStream& out) const;

 private:
  struct Entry {
    std::uint16_t context;
    THelpTopic topic;
  };
  std::vector<Entry> topics;  // ascending by context
};
