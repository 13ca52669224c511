/*
 * Hands out one shared object by its number and makes containers on request. The three sized kinds
 * go through one helper, so their capacity check and null result on refusal are the same; the
 * string list takes no capacity and has no refusal to report.
 */
#include "host/object_factory.h"

#include "host/object_factory_containers.h"

namespace host {

namespace {

// A new container of class C sized for capacity, or null for a capacity out of bounds.
template <class C, class I>
bool MakeSized(int32_t capacity, rtl::ComPtr<I>& out) {
  out.Reset();
  // Tested before the cast to size_t: 0 and 100000 pass, while -1 or 100001 returns with the
  // pointer already null.
  if (capacity < 0 || capacity > kMaxContainerCapacity) return false;
  out = rtl::MakeCom<C>(static_cast<size_t>(capacity));
  return true;
}

}  // namespace

bool ObjectFactory::GetObject(int32_t number, rtl::ComPtr<rtl::IInterface>& object) {
  object.Reset();
  if (number != kNamedClassListObject) return false;
  object.Reset(static_cast<INamedClassList*>(classList_.Get()));
  return true;
}

bool ObjectFactory::CreateStringSet(int32_t capacity, rtl::ComPtr<IStringSet>& set) {
  return MakeSized<StringSet>(capacity, set);
}

bool ObjectFactory::CreateKeyedMap(int32_t capacity, rtl::ComPtr<IKeyedMap>& map) {
  return MakeSized<KeyedMap>(capacity, map);
}

bool ObjectFactory::CreateNamedList(int32_t capacity, rtl::ComPtr<INamedList>& list) {
  return MakeSized<NamedList>(capacity, list);
}

void ObjectFactory::CreateStringList(rtl::ComPtr<IStringList>& list) { list = rtl::MakeCom<StringList>(); }

}  // namespace host
