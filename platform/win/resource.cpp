#include "win/resource.h"

#include <map>
#include <mutex>
#include <utility>

#include "rtl/strings.h"
#include "win/last_error.h"
#include "win/module.h"

namespace win {
namespace {

// A resource id is the table's serial number above its entry's position (counted from 1).
constexpr int kEntryBits = 20;
constexpr HRSRC kEntryMask = (HRSRC{1} << kEntryBits) - 1;

struct Registry {
  std::mutex mutex;
  std::map<HRSRC, const ResourceTable*> tables;  // by serial, in registration order
  HRSRC nextSerial = 1;
};

Registry& Tables() {
  static Registry* registry = new Registry;  // never destroyed: tables unregister at program exit
  return *registry;
}

// The tables held by the module. Their modules are looked up without the registry's lock, since the
// loader may be running a module's table destructor and waiting for that lock.
std::vector<HRSRC> SerialsOfModule(HMODULE module) {
  std::vector<std::pair<HRSRC, const void*>> all;
  {
    std::lock_guard lock(Tables().mutex);
    for (const auto& [serial, table] : Tables().tables) all.emplace_back(serial, table);
  }
  const DWORD error = GetLastError();
  std::vector<HRSRC> found;
  for (const auto& [serial, address] : all) {
    if (HInstanceOf(address) == module) found.push_back(serial);
  }
  SetLastError(error);
  return found;
}

const Resource* EntryOf(HRSRC id) {
  const auto it = Tables().tables.find(id >> kEntryBits);
  const HRSRC entry = id & kEntryMask;
  if (it == Tables().tables.end() || entry == 0 || entry > it->second->Resources().size()) return nullptr;
  return &it->second->Resources()[entry - 1];
}

}  // namespace

ResourceTable::ResourceTable(std::initializer_list<Resource> resources) : resources_(resources) {
  std::lock_guard lock(Tables().mutex);
  Tables().tables.emplace(Tables().nextSerial++, this);
}

ResourceTable::~ResourceTable() {
  std::lock_guard lock(Tables().mutex);
  std::erase_if(Tables().tables, [this](const auto& entry) { return entry.second == this; });
}

HRSRC FindResource(HMODULE module, const std::string& name, const std::string& type) {
  const std::vector<HRSRC> serials = SerialsOfModule(module == 0 ? GetModuleHandle("") : module);
  std::lock_guard lock(Tables().mutex);
  bool typeFound = false;
  for (const HRSRC serial : serials) {
    const auto it = Tables().tables.find(serial);
    if (it == Tables().tables.end()) continue;  // unloaded meanwhile
    const std::vector<Resource>& resources = it->second->Resources();
    for (std::size_t i = 0; i < resources.size(); ++i) {
      if (!rtl::SameText(resources[i].type, type)) continue;
      typeFound = true;
      if (rtl::SameText(resources[i].name, name)) return (serial << kEntryBits) | (i + 1);
    }
  }
  SetLastError(typeFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return 0;
}

HGLOBAL LoadResource(HMODULE /*module*/, HRSRC resource) {
  std::lock_guard lock(Tables().mutex);
  if (!EntryOf(resource)) return FailWithError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return resource;
}

DWORD SizeofResource(HMODULE /*module*/, HRSRC resource) {
  std::lock_guard lock(Tables().mutex);
  const Resource* entry = EntryOf(resource);
  if (!entry) return FailWithError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return static_cast<DWORD>(entry->size);
}

const void* LockResource(HGLOBAL loaded) {
  std::lock_guard lock(Tables().mutex);
  const Resource* entry = EntryOf(loaded);
  return entry ? entry->data : nullptr;
}

}  // namespace win
