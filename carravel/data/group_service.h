/*
 * Declares the group service as a set of overrides with no fields of its own. Callers can put
 * several writes into one unit by calling BeginTransaction first and EndTransaction last, with
 * true to commit or false to roll back.
 */
#pragma once
// TGroupService: the views' entry to the employee groups; every operation is the data-access object's.

#include "carravel/core/sb_base_obj.h"
#include "common/intf/group_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TGroupService : public TSBBaseObj<common::IGroupService> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool BeginTransaction() override;
  bool EndTransaction(bool commit) override;
  bool InTransaction() override;
  bool AddGroup(nlohmann::json& group) override;
  bool DeleteGroup(int32_t id) override;
  bool UpdateGroup(const nlohmann::json& group) override;
  // On return nodes holds a list, empty when the group has no children.
  void GetChildNodes(int32_t parentId, rtl::ComPtr<common::IGroupTreeNodes>& nodes) override;
  void GetGroup(int32_t id, nlohmann::json& group) override;
  void GetGroupFullName(int32_t id, std::string& fullName) override;
};

extern const host::ServiceClassRef kGroupServiceClass;

}  // namespace carravel
