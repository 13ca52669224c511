#pragma once
// Module resources: bytes a module carries, found by type and name.
//
// A module declares its resources itself with a static ResourceTable (in the program or in a library);
// the table registers at load and unregisters at unload, and belongs to the module its storage lies in.
// Types and names are strings compared without regard to ASCII case, as Windows compares them; a numeric
// id is written "#10" (RT_RCDATA below). Module 0 is the program.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "win/types.h"

namespace win {

using HRSRC = uintptr_t;    // a found resource, valid while its module stays loaded
using HGLOBAL = uintptr_t;  // a loaded resource (the same id here: resources are never copied)

inline constexpr const char* RT_BITMAP = "#2";
inline constexpr const char* RT_RCDATA = "#10";

struct Resource {
  std::string type;
  std::string name;
  const void* data = nullptr;  // static bytes of the module
  std::size_t size = 0;
};

class ResourceTable {
 public:
  ResourceTable(std::initializer_list<Resource> resources);
  ~ResourceTable();
  ResourceTable(const ResourceTable&) = delete;
  ResourceTable& operator=(const ResourceTable&) = delete;

  const std::vector<Resource>& Resources() const { return resources_; }

 private:
  std::vector<Resource> resources_;
};

// 0 with ERROR_RESOURCE_TYPE_NOT_FOUND when the module has no resource of that type,
// ERROR_RESOURCE_NAME_NOT_FOUND when it has the type but not the name.
HRSRC FindResource(HMODULE module, const std::string& name, const std::string& type);
// The resource's bytes as a handle for LockResource; 0 with ERROR_RESOURCE_DATA_NOT_FOUND for a bad id.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The byte count; 0 with ERROR_RESOURCE_DATA_NOT_FOUND for a bad id.
DWORD SizeofResource(HMODULE module, HRSRC resource);
// The first byte (read-only), or nullptr for 0.
const void* LockResource(HGLOBAL loaded);

}  // namespace win
