#include "carravel/system/cs_list.h"

namespace carravel {

void TCsList::Add(TCsItem item) {
  if (table_.Contains(item.mc)) return;
  auto owned = std::make_unique<TCsItem>(std::move(item));
  table_.Add(owned->mc, owned.get());
  items_.push_back(std::move(owned));
}

const TCsItem* TCsList::Find(const std::string& name) { return static_cast<const TCsItem*>(table_.GetObject(name)); }

void TCsList::Clear() {
  table_.Clear();
  items_.clear();
}

}  // namespace carravel
