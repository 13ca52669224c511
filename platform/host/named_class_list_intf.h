#pragma once
// The host's named class list: (name, class) entries in the order they were added. Plug-ins file their
// service classes in it under the GUID text of the service's interface and hand them out again through
// their GetServiceClass export. Conventions: debugger_intf.h.
//
// A class is a const rtl::ClassRef*; the list does not own it (the plug-in that added it removes it before
// it is unloaded). Names compare ignoring ASCII case. An index outside 0 .. Count()-1 raises
// rtl::EOutOfRange.

#include <cstdint>
#include <string>

#include "rtl/class_ref.h"
#include "rtl/interface.h"

namespace host {

struct INamedClassList : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{48F523B4-3FE6-4274-A7C1-BE4EC9CF6FF4}");

  virtual const rtl::ClassRef* ClassAt(int32_t index) = 0;                    // 5
  virtual void ReplaceClass(int32_t index, const rtl::ClassRef* cls) = 0;     // 10
  // Appends the entry (a name already present is added again; IndexOf finds the first) and returns its
  // index.
  virtual int32_t Add(const std::string& name, const rtl::ClassRef* cls) = 0;  // 13
  // The index of the first entry with that name, or -1.
  virtual int32_t IndexOf(const std::string& name) = 0;                       // 16
  virtual void Delete(int32_t index) = 0;                                     // 19
  virtual int32_t Count() = 0;
  virtual std::string NameAt(int32_t index) = 0;
};

}  // namespace host
