#pragma once
// The host's object factory: hands out the host's objects by number and makes the views' in-memory
// containers (object_factory_containers_intf.h). Conventions: debugger_intf.h.

#include <cstdint>

#include "host/object_factory_containers_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// The object number of the named class list (INamedClassList).
constexpr int32_t kNamedClassListObject = 389;

struct IObjectFactory : rtl::IInterface {
  // The host's own identifier for the factory; plug-ins reach it only through the service library.
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6B0E5C2A-3D71-4F8E-9A55-0C2E7B1D8F43}");

  // The object with that number (counted), or false and null for a number the host does not know.
  virtual bool GetObject(int32_t number, rtl::ComPtr<rtl::IInterface>& object) = 0;  // 3
  // A new empty container sized for capacity entries; false and null for a capacity below 0 or above
  // kMaxContainerCapacity.
  virtual bool CreateStringSet(int32_t capacity, rtl::ComPtr<IStringSet>& set) = 0;
  virtual bool CreateKeyedMap(int32_t capacity, rtl::ComPtr<IKeyedMap>& map) = 0;
  virtual bool CreateNamedList(int32_t capacity, rtl::ComPtr<INamedList>& list) = 0;
  virtual void CreateStringList(rtl::ComPtr<IStringList>& list) = 0;
};

}  // namespace host
