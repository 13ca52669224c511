#pragma once
// TGroupNodes: the children of one group as the group tree cache holds them. The cache and every
// caller share one list; a change of the tree makes the cache build new lists, so a list once handed
// out never changes under its holder.

#include <cstdint>
#include <string>
#include <vector>

#include "common/intf/group_service_intf.h"
#include "rtl/interfaced_object.h"

namespace carravel {

struct TGroupInfo {
  int32_t id = 0;
  std::string name;
  int32_t grouplevel = 0;
  int32_t parentid = -1;
  std::string savetime;  // "yyyy-mm-dd hh:nn:ss"
  std::string fullname;
};

class TGroupNodes : public rtl::InterfacedObject<common::IGroupTreeNodes> {
public:
  void Add(const TGroupInfo& group) { groups_.push_back(group); }

  int32_t GetCount() override { return static_cast<int32_t>(groups_.size()); }
  void First() override { current_ = 0; }
  void Next() override;
  bool Eof() override { return current_ >= groups_.size(); }
  int32_t GetId() override { return Current().id; }
  std::string GetName() override { return Current().name; }
  int32_t GetLevel() override { return Current().grouplevel; }
  int32_t GetParentId() override { return Current().parentid; }
  std::string GetSaveTime() override { return Current().savetime; }
  std::string GetFullName() override { return Current().fullname; }

private:
  const TGroupInfo& Current() const;

  std::vector<TGroupInfo> groups_;
  size_t current_ = 0;
};

}  // namespace carravel
