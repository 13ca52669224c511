#pragma once
// Objects kept under text keys in key order, with binary search and links between neighbours. Keys are
// ordered by their GBK bytes, case-sensitive: 8-bit keys compare byte by byte.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/critical_section.h"

namespace common {

struct TStrOrderNode {
  TStrOrderNode* prev = nullptr;
  TStrOrderNode* next = nullptr;
  std::string key;  // UTF-8
  void* data = nullptr;
  std::string gbkKey;  // the bytes the order follows
};

class TStrOrderList {
public:
  using FreeCallback = std::function<void(void* data)>;

  TStrOrderList();
  // Frees the nodes; the free callback is not called.
  ~TStrOrderList();
  TStrOrderList(const TStrOrderList&) = delete;
  TStrOrderList& operator=(const TStrOrderList&) = delete;

  int Count() const { return static_cast<int>(nodes_.size()); }
  // The index-th node in key order; null out of range.
  TStrOrderNode* Get(int index) const;
  // Found: node is the key's node. Not found: node is the neighbour the key would follow (null: none).
  bool Find(const std::string& key, TStrOrderNode*& node) const;
  // False, changing nothing, when the key is present.
  bool Add(const std::string& key, void* data);
  // Calls the free callback (when set) with each node's data, then frees the nodes.
  void Clear();

  void SetFreeCallback(FreeCallback callback) { freeCallback_ = std::move(callback); }
  rtl::CriticalSection& Lock() { return lock_; }

private:
  // Index of the found node, or of the neighbour (-1: none) when not found.
  bool Search(const std::string& gbkKey, int low, int high, int& index) const;
  void FreeNodes();

  std::vector<std::unique_ptr<TStrOrderNode>> nodes_;
  FreeCallback freeCallback_;
  rtl::CriticalSection lock_;
};

}  // namespace common
