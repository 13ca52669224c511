/*
 * Passes each group operation to the data-access object, which is fetched through its accessor at
 * every call instead of being kept here. Results and output arguments come back unchanged, so the
 * rules on errors, caching and transactions are those of that object.
 */
#include "carravel/data/group_service.h"

#include "carravel/core/carravel_accessors.h"

namespace carravel {

namespace {

constexpr char kGroupServiceClassName[] = "TGroupService";

}  // namespace

// The class reference and the property table take the same name constant, so the two cannot drift
// apart.
const host::ServiceClassRef kGroupServiceClass =
    host::MakeServiceClass<TGroupService, common::IGroupService>(kGroupServiceClassName);

const common::BusinessPropertyTableBase& TGroupService::PublishedProperties() const {
  static const common::BusinessPropertyTable<TGroupService> table(kGroupServiceClassName, TBusinessObject::Table());
  return table;
}

bool TGroupService::BeginTransaction() { return GetIGroupServiceDAO()->BeginTransaction(); }
bool TGroupService::EndTransaction(bool commit) { return GetIGroupServiceDAO()->EndTransaction(commit); }
bool TGroupService::InTransaction() { return GetIGroupServiceDAO()->InTransaction(); }
// The argument is not const because a successful add writes the new row's id into it.
bool TGroupService::AddGroup(nlohmann::json& group) { return GetIGroupServiceDAO()->AddGroup(group); }
bool TGroupService::DeleteGroup(int32_t id) { return GetIGroupServiceDAO()->DeleteGroup(id); }
bool TGroupService::UpdateGroup(const nlohmann::json& group) { return GetIGroupServiceDAO()->UpdateGroup(group); }

void TGroupService::GetChildNodes(int32_t parentId, rtl::ComPtr<common::IGroupTreeNodes>& nodes) {
  GetIGroupServiceDAO()->GetChildNodes(parentId, nodes);
}

void TGroupService::GetGroup(int32_t id, nlohmann::json& group) { GetIGroupServiceDAO()->GetGroup(id, group); }

void TGroupService::GetGroupFullName(int32_t id, std::string& fullName) {
  GetIGroupServiceDAO()->GetGroupFullName(id, fullName);
}

}  // namespace carravel
