/*
 * Keeps rules in a hash table that owns them, where the first rule of a name wins.
 */
#include "carravel/system/cs_list.h"

#include <memory>

namespace carravel {

void TCsList::Add(TCsItem item) {
  if (table_.Contains(item.mc)) return;
  // Copied first, because the move below may empty item.mc.
  const std::string name = item.mc;
  table_.Add(name, std::make_unique<TCsItem>(std::move(item)));
}

const TCsItem* TCsList::Find(const std::string& name) { return table_.GetObject(name); }

void TCsList::Clear() { table_.Clear(); }

}  // namespace carravel
