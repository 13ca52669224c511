#pragma once
// A company's employee groups: a tree of its own making, kept in table sb_fzxxb. Each group carries its
// full name, the names from the root down joined by "-".
//
// Group JSON: {"id": int, "name": text, "level": int, "parentid": int (-1 at the top), "fullname": text,
// "savetime": "yyyy-mm-dd hh:nn:ss"}.
//
// A write answers false when it did not happen; the data-access object's last-error text then says why.
// Neither interface raises for a database fault.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/base_data_pack_intf.h"
#include "common/intf/base_intf.h"
#include "rtl/com_ptr.h"

namespace common {

// The children of one group, in load order: a data pack (the first record current after
// GetChildNodes) whose own operations read the current record. Reading without a current record raises.
struct IGroupTreeNodes : IBaseDataPackIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E35D765E-A7F2-459B-ACB7-09F937D06AD0}");
  using BaseInterface = IBaseDataPackIntf;

  // 1 to 14: the operations of IBaseDataPackIntf.
  virtual int32_t GetId() = 0;                // 15
  virtual std::string GetName() = 0;          // 16
  virtual int32_t GetLevel() = 0;             // 17
  virtual int32_t GetParentId() = 0;          // 18
  virtual std::string GetSaveTime() = 0;      // 19
  virtual std::string GetFullName() = 0;      // 20
};

struct IGroupService : IBaseIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{79731195-A391-4D41-8D43-2D6FAB1F7E77}");

  // 1, 2: GetErrorMsg, SetErrorMsg (IBaseIntf).
  virtual bool BeginTransaction() = 0;                                                        // 3
  // Commits (true) or rolls back (false) the open transaction.
  virtual bool EndTransaction(bool commit) = 0;                                               // 4
  virtual bool InTransaction() = 0;                                                           // 5
  // Adds the group to the current company; the new "id" is written into the JSON.
  virtual bool AddGroup(nlohmann::json& group) = 0;                                           // 6
  // Deletes the group and all its descendants.
  virtual bool DeleteGroup(int32_t id) = 0;                                                   // 7
  // Renames the group and renews the full names of all its descendants.
  virtual bool UpdateGroup(const nlohmann::json& group) = 0;                                  // 8
  // The children of the parent (-1: the top level) in the current company; empty when none.
  virtual void GetChildNodes(int32_t parentId, rtl::ComPtr<IGroupTreeNodes>& nodes) = 0;      // 9
  // The group of the current company as JSON; null when there is none.
  virtual void GetGroup(int32_t id, nlohmann::json& group) = 0;                               // 10
  // "" when the current company has no such group.
  virtual void GetGroupFullName(int32_t id, std::string& fullName) = 0;                       // 11
};

struct IGroupServiceDAO : IBaseIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{C4E7D293-358C-4DAB-B888-AE012590F944}");

  // 1, 2: GetErrorMsg, SetErrorMsg (IBaseIntf).
  virtual bool BeginTransaction() = 0;  // 3
  virtual bool EndTransaction(bool commit) = 0;  // 4
  virtual bool InTransaction() = 0;  // 5
  virtual bool AddGroup(nlohmann::json& group) = 0;  // 6
  virtual bool DeleteGroup(int32_t id) = 0;  // 7
  virtual bool UpdateGroup(const nlohmann::json& group) = 0;  // 8
  virtual void GetChildNodes(int32_t parentId, rtl::ComPtr<IGroupTreeNodes>& nodes) = 0;  // 9
  // The group at the end of the path of names (top level first) in the current company: id, and idPath
  // "," followed by the id of every level and ",". False with the last-error text when a level is blank,
  // missing or ambiguous.
  virtual bool GetGroupId(const std::vector<std::string>& names, std::string& idPath, int32_t& id) = 0;  // 10
  virtual void GetGroup(int32_t id, nlohmann::json& group) = 0;  // 11
  virtual void GetGroupFullName(int32_t id, std::string& fullName) = 0;  // 12
  // Empties the cache of paths found by FindOrAddGroupPath.
  virtual void ResetPathCache() = 0;  // 13
  // As GetGroupId, adding the groups of the path that cannot be found; idPath then holds every level's
  // id followed by "," (no leading comma).
  virtual bool FindOrAddGroupPath(const std::vector<std::string>& names, std::string& idPath, int32_t& id) = 0;  // 14
};

}  // namespace common
