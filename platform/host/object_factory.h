#pragma once
// The host's object factory: number 389 is the named class list it was made with; the containers are
// made fresh for each call (object_factory_containers.h).

#include "host/named_class_list.h"
#include "host/object_factory_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interfaced_object.h"

namespace host {

class ObjectFactory : public rtl::InterfacedObject<IObjectFactory> {
public:
  explicit ObjectFactory(rtl::ComPtr<NamedClassList> classList) : classList_(std::move(classList)) {}

  bool GetObject(int32_t number, rtl::ComPtr<rtl::IInterface>& object) override;
  bool CreateStringSet(int32_t capacity, rtl::ComPtr<IStringSet>& set) override;
  bool CreateKeyedMap(int32_t capacity, rtl::ComPtr<IKeyedMap>& map) override;
  bool CreateNamedList(int32_t capacity, rtl::ComPtr<INamedList>& list) override;
  void CreateStringList(rtl::ComPtr<IStringList>& list) override;

private:
  rtl::ComPtr<NamedClassList> classList_;
};

}  // namespace host
