#pragma once
// Class references filed by name (ASCII case ignored), so that a class can be found and created from a
// name or id read at run time. The registry does not own the class references; whoever registers one
// unregisters it before it goes away (e.g. when its plug-in is unloaded). All operations are thread-safe.

#include <map>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "rtl/class_ref.h"

namespace rtl {

class ClassRegistry {
public:
  struct Entry {
    std::string name;  // as registered
    const ClassRef* cls;
  };

  ClassRegistry() = default;
  ClassRegistry(const ClassRegistry&) = delete;
  ClassRegistry& operator=(const ClassRegistry&) = delete;

  // The registry shared by the whole process.
  static ClassRegistry& Global();

  // Files cls under its class name, or under name. Registering the same class again under a name it
  // already holds does nothing; a name held by another class raises EClassError.
  void Register(const ClassRef& cls);
  void Register(std::string_view name, const ClassRef& cls);
  // Removes the name; false when it was not registered.
  bool Unregister(std::string_view name);
  // Removes every name under which cls is filed.
  void Unregister(const ClassRef& cls);

  // The class filed under name, or null.
  const ClassRef* Find(std::string_view name) const;
  // As Find, raising EClassNotFound when the name is not registered.
  const ClassRef& Get(std::string_view name) const;
  // A new object of the class filed under name; EClassNotFound, or EClassError when that class is not
  // made as Base from Args or is abstract. Args are named, not deduced: Create<Form, Component*>(id, owner).
  template <class Base, class... Args>
  Base* Create(std::string_view name, std::type_identity_t<Args>... args) const {
    return Get(name).Typed<Base, Args...>().Create(std::forward<Args>(args)...);
  }

  // Every entry, ordered by name ignoring ASCII case.
  std::vector<Entry> List() const;

private:
  mutable std::shared_mutex mutex_;
  std::map<std::string, Entry> entries_;  // by AsciiNameKey(name)
};

}  // namespace rtl
