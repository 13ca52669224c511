#pragma once
// The service library's named interface list: (name, interface) entries in the order they were first
// added; a name added again keeps its first entry. Names compare exactly. An index outside
// 0 .. Count()-1 raises rtl::EOutOfRange.

#include <cstdint>
#include <string>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

struct INamedInterfaceList : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{C0E3A1F5-6B2D-4E8A-9F47-2D5B8C1A7E36}");

  // Appends the entry unless the name is present; the index of the name's entry either way.
  virtual int32_t Add(const std::string& name, rtl::IInterface* item) = 0;
  // The index of the name's entry, or -1.
  virtual int32_t IndexOf(const std::string& name) = 0;
  virtual rtl::ComPtr<rtl::IInterface> InterfaceAt(int32_t index) = 0;
  virtual std::string NameAt(int32_t index) = 0;
  virtual int32_t Count() = 0;
  virtual void Clear() = 0;
};

// A new empty list.
rtl::ComPtr<INamedInterfaceList> NewNamedInterfaceList();

}  // namespace host
