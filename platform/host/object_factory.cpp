#include "host/object_factory.h"

namespace host {

bool ObjectFactory::GetObject(int32_t number, rtl::ComPtr<rtl::IInterface>& object) {
  object.Reset();
  if (number != kNamedClassListObject) return false;
  object.Reset(static_cast<INamedClassList*>(classList_.Get()));
  return true;
}

}  // namespace host
