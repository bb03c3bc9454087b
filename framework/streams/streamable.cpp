// The registry of streamable classes: type number and name to class.
#include "framework/streams/streamable.h"

#include <map>
#include <string>

namespace {

// Keeps the classes that streams can store in two maps, one from type number to class and one from
// name to number. RegisterType fills both together, and a lookup by name goes through the number
// to the same entry. Callers get pointers into the first map, which stay valid because no entry is
// erased.
struct StreamableRegistry {
  std::map<std::uint16_t, TStreamableClass> byType;
  std::map<std::string, std::uint16_t> typeByName;
};

StreamableRegistry& Registry() {
  // Built on first use, so classes may register during static initialisation in any order.
  static StreamableRegistry registry;
  return registry;
}

}  // namespace

bool RegisterType(const TStreamableClass& streamableClass) {
  if (streamableClass.type == 0 || streamableClass.name == nullptr ||
      streamableClass.build == nullptr)
    return false;
  StreamableRegistry& registry = Registry();
  auto byType = registry.byType.find(streamableClass.type);
  auto byName = registry.typeByName.find(streamableClass.name);
  // A type held under the same name is not a conflict, which lets a class register twice.
  bool typeTaken = byType != registry.byType.end() &&
                   std::string(byType->second.name) != streamableClass.name;
  bool nameTaken = byName != registry.typeByName.end() &&
                   byName->second != streamableClass.type;
  if (typeTaken || nameTaken)
    return false;
  registry.byType[streamableClass.type] = streamableClass;
  registry.typeByName[streamableClass.name] = streamableClass.type;
  return true;
}

const TStreamableClass* FindStreamableClass(std::uint16_t type) {
  auto found = Registry().byType.find(type);
  return found == Registry().byType.end() ? nullptr : &found->second;
}

const TStreamableClass* FindStreamableClass(const char* name) {
  if (name == nullptr)
    return nullptr;
  auto found = Registry().typeByName.find(name);
  return found == Registry().typeByName.end() ? nullptr : FindStreamableClass(found->second);
}
