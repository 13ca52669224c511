#pragma once
// Sorted lists with unique keys for the pipe layer, its registries and the services: TOrderList keyed by
// a signed 64-bit number, TStrOrderList by an 8-bit text compared byte by byte (case-sensitive, a proper
// prefix first). Nodes sit in an array sorted by key, for binary search, and are also chained to their
// neighbours in that order. A free handler, when set, receives the data of every node the list drops
// (Remove, Clear, destruction), never the data of a refused Add.
//
// The lists are not thread-safe; users that share one between threads hold its Lock() around each call.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rtl {
class CriticalSection;
}

namespace carravel {

template <typename Key>
struct TOrderedNode {
  TOrderedNode* previous = nullptr;
  TOrderedNode* next = nullptr;
  Key key{};
  void* data = nullptr;
};

using TOrderListNode = TOrderedNode<int64_t>;
using TStrOrderListNode = TOrderedNode<std::string>;

template <typename Key>
class TOrderedList {
public:
  using Node = TOrderedNode<Key>;
  using FreeHandler = std::function<void(void* data)>;

  TOrderedList();
  ~TOrderedList();  // Clear, then the lock goes
  TOrderedList(const TOrderedList&) = delete;
  TOrderedList& operator=(const TOrderedList&) = delete;

  int Count() const { return static_cast<int>(nodes_.size()); }
  // The node at index in key order.
  Node* Items(int index) const { return nodes_.at(static_cast<size_t>(index)).get(); }

  // True with the key's node; otherwise false with the node after which the key would go (nullptr when it
  // would go first, or the list is empty).
  bool Find(const Key& key, Node*& node) const;
  // False, and nothing changes, when the key is there already.
  bool Add(const Key& key, void* data);
  // False when the key is absent; otherwise the node is unlinked and its data handed to OnFree.
  bool Remove(const Key& key);
  // Drops every node from the front, handing each node's data to OnFree.
  void Clear();

  rtl::CriticalSection& Lock() { return *lock_; }

  FreeHandler OnFree;

private:
  struct SearchResult {
    bool found = false;
    int position = -1;  // the key's node, or the node after which it would go (-1: none)
  };
  SearchResult Search(const Key& key, int low, int high) const;
  SearchResult Search(const Key& key) const { return Search(key, 0, Count() - 1); }
  Node* At(int position) const { return position < 0 ? nullptr : nodes_[static_cast<size_t>(position)].get(); }

  std::vector<std::unique_ptr<Node>> nodes_;
  std::unique_ptr<rtl::CriticalSection> lock_;
};

extern template class TOrderedList<int64_t>;
extern template class TOrderedList<std::string>;

using TOrderList = TOrderedList<int64_t>;
using TStrOrderList = TOrderedList<std::string>;

}  // namespace carravel
