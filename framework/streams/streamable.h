// Objects that streams can store and rebuild, and the registry that ties a
// class name to its 16-bit type number and its factory. The stream layer
// knows only this base; views and windows register themselves.
#pragma once

#include <cstdint>
#include <memory>

class TStream;

/// Tag for the constructors that build an empty object for Load, without
/// the parts (subviews, files) that the stored form brings back.
struct TStreamableInit {};
inline constexpr TStreamableInit streamableInit{};

class TStreamable {
 public:
  virtual ~TStreamable() = default;
  /// The name the class is registered under.
  virtual const char* StreamableName() const = 0;
  /// Writes the object's stored form.
  virtual void Store(TStream& out) const = 0;
  /// Fills a freshly built object from its stored form; a damaged form
  /// sets the stream's error status.
  virtual void Load(TStream& in) = 0;
};

/// One registered class: its type number (never 0, which is the empty
/// object), its name and a factory for an empty object to Load into.
struct TStreamableClass {
  std::uint16_t type = 0;
  const char* name = nullptr;
  std::unique_ptr<TStreamable> (*build)() = nullptr;
};

/// Registers a class; registering the same class again is harmless. A class
/// with type 0, no name or no factory is refused (false), as is a type or
/// name already taken by another class.
bool RegisterType(const TStreamableClass& streamableClass);

/// The class registered under `type` or `name`; nullptr when none.
const TStreamableClass* FindStreamableClass(std::uint16_t type);
const TStreamableClass* FindStreamableClass(const char* name);
