/*
 * Keeps nodes in a vector sorted by GBK key, linked to their neighbours as well. Find and Add
 * convert the key and share one binary search, whose miss result tells Add where to insert. No
 * function here takes Lock(); that is left to callers.
 */
#include "common/str_order_list.h"

#include "rtl/encoding.h"

namespace common {

TStrOrderList::TStrOrderList() = default;

TStrOrderList::~TStrOrderList() { FreeNodes(); }

TStrOrderNode* TStrOrderList::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return nodes_[index].get();
}

bool TStrOrderList::Search(const std::string& gbkKey, int low, int high, int& index) const {
  if (high < low) {
    index = -1;
    return false;
  }
  const std::string& lowKey = nodes_[low]->gbkKey;
  const std::string& highKey = nodes_[high]->gbkKey;
  if (gbkKey == lowKey || gbkKey == highKey) {
    index = gbkKey == lowKey ? low : high;
    return true;
  }
  if (gbkKey < lowKey) {
    index = low - 1;
    return false;
  }
  if (gbkKey > highKey) {
    index = high;
    return false;
  }
  // The key lies strictly between two adjacent nodes, so it would follow low. With A, C, E and key
  // D, the range 0..2 narrows to 1..2 and ends here with index 1.
  if (low >= high - 1) {
    index = low;
    return false;
  }
  const int middle = (low + high) / 2;
  const std::string& middleKey = nodes_[middle]->gbkKey;
  if (gbkKey < middleKey) return Search(gbkKey, low, middle - 1, index);
  if (gbkKey > middleKey) return Search(gbkKey, middle, high, index);
  index = middle;
  return true;
}

bool TStrOrderList::Find(const std::string& key, TStrOrderNode*& node) const {
  int index = -1;
  const bool found = Search(rtl::Utf8ToGbkLossy(key), 0, Count() - 1, index);
  node = Get(index);
  return found;
}

bool TStrOrderList::Add(const std::string& key, void* data) {
  std::string gbkKey = rtl::Utf8ToGbkLossy(key);
  int neighbour = -1;
  if (Search(gbkKey, 0, Count() - 1, neighbour)) return false;
  auto node = std::make_unique<TStrOrderNode>();
  node->key = key;
  node->data = data;
  node->gbkKey = std::move(gbkKey);
  // An empty list or a key before the first gives neighbour -1, hence position 0 and no prev.
  const int at = neighbour + 1;
  node->prev = Get(at - 1);
  node->next = Get(at);
  if (node->prev != nullptr) node->prev->next = node.get();
  if (node->next != nullptr) node->next->prev = node.get();
  // Inserting moves only the owning pointers, so node addresses and links stay valid.
  nodes_.insert(nodes_.begin() + at, std::move(node));
  return true;
}

void TStrOrderList::Clear() {
  if (freeCallback_) {
    for (const auto& node : nodes_) freeCallback_(node->data);
  }
  FreeNodes();
}

void TStrOrderList::FreeNodes() { nodes_.clear(); }

}  // namespace common
