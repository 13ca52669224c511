/*
 * Keeps nodes in a vector sorted by key and chained to their neighbours. Find, Add and Remove all
 * begin with Search, whose position is either the match or the node to insert after. Add and
 * Remove then update the chain and the vector together, so both give the same order.
 */
#include "carravel/transport/pipe/order_list.h"

#include "rtl/critical_section.h"

namespace carravel {

template <typename Key>
TOrderedList<Key>::TOrderedList() : lock_(std::make_unique<rtl::CriticalSection>()) {}

template <typename Key>
TOrderedList<Key>::~TOrderedList() {
  Clear();
}

// The search steps between the positions low and high.
template <typename Key>
typename TOrderedList<Key>::SearchResult TOrderedList<Key>::Search(const Key& key, int low, int high) const {
  // Over keys 10, 20, 30, 40, a search for 25 moves low to 1, then high to 1, and returns {false,
  // 1}: 25 belongs after 20. An empty list starts with high at -1 and returns at once.
  while (true) {
    if (high < low) return {false, -1};
    if (key == At(low)->key) return {true, low};
    if (key == At(high)->key) return {true, high};
    if (key < At(low)->key) return {false, low - 1};
    if (At(high)->key < key) return {false, high};
    if (low >= high - 1) return {false, low};
    const int middle = (low + high) / 2;
    const Key& middleKey = At(middle)->key;
    if (key == middleKey) return {true, middle};
    if (key < middleKey) {
      high = middle - 1;
    } else {
      low = middle;
    }
  }
}

template <typename Key>
bool TOrderedList<Key>::Find(const Key& key, Node*& node) const {
  const SearchResult result = Search(key);
  node = At(result.position);
  return result.found;
}

template <typename Key>
bool TOrderedList<Key>::Add(const Key& key, void* data) {
  const SearchResult result = Search(key);
  if (result.found) return false;
  auto node = std::make_unique<Node>();
  node->key = key;
  node->data = data;
  node->previous = At(result.position);
  node->next = result.position + 1 < Count() ? At(result.position + 1) : nullptr;
  if (node->previous != nullptr) node->previous->next = node.get();
  if (node->next != nullptr) node->next->previous = node.get();
  nodes_.insert(nodes_.begin() + (result.position + 1), std::move(node));
  return true;
}

template <typename Key>
bool TOrderedList<Key>::Remove(const Key& key) {
  const SearchResult result = Search(key);
  if (!result.found) return false;
  Node* node = At(result.position);
  if (node->previous != nullptr) node->previous->next = node->next;
  if (node->next != nullptr) node->next->previous = node->previous;
  // The node is still in the vector here, and erase uses the position found earlier, so OnFree
  // must not change this list.
  if (OnFree) OnFree(node->data);
  nodes_.erase(nodes_.begin() + result.position);
  return true;
}

template <typename Key>
void TOrderedList<Key>::Clear() {
  while (!nodes_.empty()) Remove(nodes_.front()->key);
}

// The member templates are defined only in this source file, so another key type needs its own
// instantiation here.
template class TOrderedList<int64_t>;
template class TOrderedList<std::string>;

}  // namespace carravel
