/*
 * Keeps one process-wide map from upper-cased program id to factory, and each function here locks
 * the same mutex while it touches the map. Creating an object finds the factory under that lock
 * but runs it afterwards.
 */
#include "ole/ole_registry.h"

#include <map>
#include <mutex>

#include "ole/ole_error.h"
#include "rtl/strings.h"

namespace ole {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, OleFactory> factories;  // by upper-case program id
};

Registry& Classes() {
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterProgId(const std::string& progId, OleFactory factory) {
  Registry& registry = Classes();
  std::lock_guard lock(registry.mutex);
  // An id that is already present gets the new factory in place of the old one.
  registry.factories[rtl::UpperCase(progId)] = std::move(factory);
}

void UnregisterProgId(const std::string& progId) {
  Registry& registry = Classes();
  std::lock_guard lock(registry.mutex);
  registry.factories.erase(rtl::UpperCase(progId));
}

bool IsProgIdRegistered(const std::string& progId) {
  Registry& registry = Classes();
  std::lock_guard lock(registry.mutex);
  return registry.factories.count(rtl::UpperCase(progId)) > 0;
}

OleObjectPtr CreateOleObject(const std::string& progId) {
  // Copied out so that the factory runs with the mutex released; one that calls back into this
  // registry would otherwise lock a non-recursive mutex twice.
  OleFactory factory;
  {
    Registry& registry = Classes();
    std::lock_guard lock(registry.mutex);
    auto found = registry.factories.find(rtl::UpperCase(progId));
    if (found == registry.factories.end()) throw EOleError("Invalid class string");
    factory = found->second;
  }
  return factory();
}

}  // namespace ole
