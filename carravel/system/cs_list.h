#pragma once
// The parameter-control rules in memory, by rule name (matched with case).

#include <string>

#include "common/hash_table.h"

namespace carravel {

struct TCsItem {
  std::string swjgdm;  // the tax office the gateway named with the rule; lookups ignore it
  std::string nr;      // the rule's value
  std::string mc;      // the rule's name
};

class TCsList {
public:
  TCsList() = default;
  TCsList(const TCsList&) = delete;
  TCsList& operator=(const TCsList&) = delete;

  // A name held already keeps its first rule.
  void Add(TCsItem item);
  // Null when no rule has that name.
  const TCsItem* Find(const std::string& name);
  void Clear();

private:
  common::THashTable<TCsItem> table_;  // name -> item
};

}  // namespace carravel
