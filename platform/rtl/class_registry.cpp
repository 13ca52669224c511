/*
 * Files class references in a map keyed by the lowered name, under one shared mutex: lookups and
 * listing share it, changes hold it alone. Get goes through Find, and the lock is released before
 * the caller uses the result, so a class must stay alive until its users are done, not just until
 * it is unregistered.
 */
#include "rtl/class_registry.h"

#include <mutex>

#include "rtl/ascii_name.h"

namespace rtl {

ClassRegistry& ClassRegistry::Global() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::Register(const ClassRef& cls) { Register(cls.ClassName(), cls); }

void ClassRegistry::Register(std::string_view name, const ClassRef& cls) {
  if (name.empty()) throw EClassError("A class cannot be registered without a name");
  std::unique_lock lock(mutex_);
  // An entry already present is left as it is, so registering a class as "TFoo" and again as
  // "tfoo" keeps the spelling "TFoo".
  auto [it, inserted] = entries_.try_emplace(AsciiNameKey(name), Entry{std::string(name), &cls});
  if (!inserted && it->second.cls != &cls) {
    throw EClassError("A class named " + it->second.name + " already exists");
  }
}

bool ClassRegistry::Unregister(std::string_view name) {
  std::unique_lock lock(mutex_);
  return entries_.erase(AsciiNameKey(name)) > 0;
}

void ClassRegistry::Unregister(const ClassRef& cls) {
  std::unique_lock lock(mutex_);
  // Compares addresses over the whole map, since one class may be filed under several names.
  std::erase_if(entries_, [&cls](const auto& item) { return item.second.cls == &cls; });
}

const ClassRef* ClassRegistry::Find(std::string_view name) const {
  std::shared_lock lock(mutex_);
  auto it = entries_.find(AsciiNameKey(name));
  return it == entries_.end() ? nullptr : it->second.cls;
}

const ClassRef& ClassRegistry::Get(std::string_view name) const {
  if (const ClassRef* cls = Find(name)) return *cls;
  throw EClassNotFound("Class " + std::string(name) + " not found");
}

std::vector<ClassRegistry::Entry> ClassRegistry::List() const {
  std::shared_lock lock(mutex_);
  std::vector<Entry> list;
  list.reserve(entries_.size());
  for (const auto& item : entries_) list.push_back(item.second);
  return list;
}

}  // namespace rtl
