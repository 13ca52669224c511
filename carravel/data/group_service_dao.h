#pragma once
// TGroupServiceDAO: the employee groups of the current company (table sb_fzxxb). It caches the current
// company's tree (parent id -> children, id -> group) until a write, the end of a transaction or a
// switch of company, and, for imports, the ids of paths of names already found.
//
// No operation raises for a database fault: it is logged, kept as the last-error text, and a write
// answers false.

#include <map>
#include <optional>
#include <unordered_map>

#include "carravel/core/sb_base_obj.h"
#include "carravel/data/group_nodes.h"
#include "host/db_mechanism_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TGroupServiceDAO : public TSBBaseObj<common::IGroupServiceDAO> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool BeginTransaction() override;
  bool EndTransaction(bool commit) override;
  bool InTransaction() override;
  bool AddGroup(nlohmann::json& group) override;
  bool DeleteGroup(int32_t id) override;
  bool UpdateGroup(const nlohmann::json& group) override;
  void GetChildNodes(int32_t parentId, rtl::ComPtr<common::IGroupTreeNodes>& nodes) override;
  bool GetGroupId(const std::vector<std::string>& names, std::string& idPath, int32_t& id) override;
  void GetGroup(int32_t id, nlohmann::json& group) override;
  void GetGroupFullName(int32_t id, std::string& fullName) override;
  void ResetPathCache() override;
  bool FindOrAddGroupPath(const std::vector<std::string>& names, std::string& idPath, int32_t& id) override;

private:
  // Logs the exception being handled, keeps its message as the last error, answers false.
  bool Fail(const char* operation);
  void ClearTree();
  // Fills the tree cache for the current company unless it already holds it.
  void LoadTree();
  // Looks the path up; no error is reported (the caller validated the names).
  bool FindPath(const std::vector<std::string>& names, std::string& idPath, int32_t& id);
  // Adds the group and answers its id; raises when it cannot.
  int32_t Insert(const std::string& name, int32_t level, int32_t parentId, const std::string& fullName);

  std::map<int32_t, rtl::ComPtr<TGroupNodes>> nodesByParent_;
  std::map<int32_t, TGroupInfo> groupsById_;
  bool treeValid_ = false;
  std::string treeDjxh_;
  std::optional<std::unordered_map<std::string, int32_t>> pathCache_;
};

extern const host::ServiceClassRef kGroupServiceDAOClass;

}  // namespace carravel
