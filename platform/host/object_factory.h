#pragma once
// The host's object factory: number 389 is the named class list it was made with.

#include "host/named_class_list.h"
#include "host/object_factory_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interfaced_object.h"

namespace host {

class ObjectFactory : public rtl::InterfacedObject<IObjectFactory> {
public:
  explicit ObjectFactory(rtl::ComPtr<NamedClassList> classList) : classList_(std::move(classList)) {}

  bool GetObject(int32_t number, rtl::ComPtr<rtl::IInterface>& object) override;

private:
  rtl::ComPtr<NamedClassList> classList_;
};

}  // namespace host
