#pragma once
// The host's object factory: hands out the host's objects by number. Conventions: debugger_intf.h.

#include <cstdint>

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
};

}  // namespace host
