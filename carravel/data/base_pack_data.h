#pragma once
// TBasePackDataImp: the records of a data pack in their order, a current position, and a key index
// from each record's key to its first record. A descendant names its record type and its interface,
// and overrides GetKey (and CompareData to be sortable).
//
//   class TFooPack : public TBasePackDataImp<FooRecord, IFooPack> { ... };
//
// Keys compare exactly (case and bytes); kNullKey means "no key" and is never indexed.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/intf/base_data_pack_intf.h"
#include "rtl/exception.h"
#include "rtl/interfaced_object.h"

namespace carravel {

inline constexpr char kNullKey[] = "__NULL_KEY__";

template <class Record, class Intf>
class TBasePackDataImp : public rtl::InterfacedObject<Intf> {
public:
  TBasePackDataImp() = default;

  int32_t Count() override { return static_cast<int32_t>(entries_.size()); }
  bool Eof() override { return eof_; }
  bool Bof() override { return bof_; }
  int32_t CurrentIndex() override { return index_; }

  bool GoTo(int32_t index) override {
    if (index < 0 || index >= Count()) return false;
    index_ = index;
    bof_ = eof_ = false;
    return true;
  }
  bool First() override {
    bof_ = eof_ = true;
    return GoTo(0);
  }
  bool Last() override {
    bof_ = eof_ = true;
    return GoTo(Count() - 1);
  }
  bool Next() override {
    if (GoTo(index_ + 1)) return true;
    bof_ = Count() <= 0;
    eof_ = true;
    return false;
  }
  bool Prior() override {
    if (GoTo(index_ - 1)) return true;
    bof_ = true;
    eof_ = Count() <= 0;
    return false;
  }

  void Clear() override {
    keys_.clear();
    entries_.clear();
    index_ = -1;
    bof_ = eof_ = true;
  }

  bool Add(void* data) override { return AddRecord(std::unique_ptr<Record>(static_cast<Record*>(data))); }

  bool AddRecord(std::unique_ptr<Record> record) {
    if (entries_.empty()) bof_ = eof_ = false;
    auto entry = std::make_unique<Entry>();
    entry->key = GetKey(*record);
    entry->position = Count();
    entry->record = std::move(record);
    if (entry->key != kNullKey) {
      auto [found, added] = keys_.try_emplace(entry->key, entry.get());
      if (!added) DuplicateKey(*found->second->record, *entry->record);
    }
    entries_.push_back(std::move(entry));
    eof_ = false;
    if (index_ < 0) {
      GoTo(0);
    } else {
      Last();
    }
    return true;
  }

  bool Delete(int32_t index) override {
    if (index < 0 || index >= Count()) return false;
    Entry* entry = entries_[static_cast<size_t>(index)].get();
    auto indexed = keys_.find(entry->key);
    if (indexed != keys_.end() && indexed->second == entry) keys_.erase(indexed);
    entries_.erase(entries_.begin() + index);
    Renumber(index);
    if (index < index_) {
      --index_;  // the current record stays current
    } else if (index == index_ && !GoTo(index) && !GoTo(index - 1)) {
      index_ = -1;
      bof_ = eof_ = true;
    }
    return true;
  }

  bool Locate(const std::string& key) override {
    auto found = keys_.find(key);
    if (found == keys_.end()) return false;
    return GoTo(found->second->position);
  }

  bool Sort() override {
    std::stable_sort(entries_.begin(), entries_.end(), [this](const auto& a, const auto& b) {
      return CompareData(*a->record, *b->record) < 0;
    });
    Renumber(0);
    return First();
  }

protected:
  // The record's key; kNullKey when it has none.
  virtual std::string GetKey(const Record&) { return kNullKey; }
  // A record was added under a key that an earlier record holds; the index keeps the earlier one.
  virtual void DuplicateKey(const Record& /*existing*/, const Record& /*added*/) {}
  virtual int CompareData(const Record&, const Record&) {
    throw rtl::Exception("当前实例：" + ClassName() + " 未实现CompareData方法");
  }
  virtual std::string ClassName() const = 0;

  // The current record; null without one.
  Record* Current() const {
    return index_ >= 0 && index_ < static_cast<int32_t>(entries_.size())
               ? entries_[static_cast<size_t>(index_)]->record.get()
               : nullptr;
  }
  // The current record; rtl::Exception without one (the caller did not test Eof).
  Record& CurrentRecord() const {
    Record* record = Current();
    if (record == nullptr) throw rtl::Exception("The data pack has no current record");
    return *record;
  }

private:
  struct Entry {
    std::string key;
    int32_t position = 0;  // the entry's index in entries_
    std::unique_ptr<Record> record;
  };

  void Renumber(int32_t from) {
    for (size_t i = static_cast<size_t>(from); i < entries_.size(); ++i) entries_[i]->position = static_cast<int32_t>(i);
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  std::map<std::string, const Entry*> keys_;
  int32_t index_ = -1;
  bool bof_ = true;
  bool eof_ = true;
};

}  // namespace carravel
