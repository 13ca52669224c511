#pragma once
// The text a host item hands out through one of its string getters (void Get...(std::string&)).

#include <string>
#include <type_traits>

namespace velquor {

// Item is taken from the item alone, so a getter the item inherits from its interface fits as well.
template <class Item>
std::string GetterText(Item& item, void (std::type_identity_t<Item>::*getter)(std::string&)) {
  std::string text;
  (item.*getter)(text);
  return text;
}

}  // namespace velquor
