#pragma once
// TGroupNodes: the children of one group as the group tree cache holds them. The cache and every
// caller share one list; a change of the tree makes the cache build new lists, so a list once handed
// out never changes under its holder.

#include <cstdint>
#include <memory>
#include <string>

#include "carravel/data/base_pack_data.h"
#include "common/intf/group_service_intf.h"

namespace carravel {

struct TGroupInfo {
  int32_t id = 0;
  std::string name;
  int32_t grouplevel = 0;
  int32_t parentid = -1;
  std::string savetime;  // "yyyy-mm-dd hh:nn:ss"
  std::string fullname;
};

class TGroupNodes : public TBasePackDataImp<TGroupInfo, common::IGroupTreeNodes> {
public:
  void AddGroup(const TGroupInfo& group) { AddRecord(std::make_unique<TGroupInfo>(group)); }

  int32_t GetId() override { return CurrentRecord().id; }
  std::string GetName() override { return CurrentRecord().name; }
  int32_t GetLevel() override { return CurrentRecord().grouplevel; }
  int32_t GetParentId() override { return CurrentRecord().parentid; }
  std::string GetSaveTime() override { return CurrentRecord().savetime; }
  std::string GetFullName() override { return CurrentRecord().fullname; }

protected:
  std::string ClassName() const override { return "TGroupNodes"; }
};

}  // namespace carravel
