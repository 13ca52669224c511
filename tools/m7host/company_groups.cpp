/*
 * Replaces the current company's groups with the scenario's tree, walking it depth first and
 * writing one row a group. The delete and all the inserts share one transaction, so a failure
 * anywhere in the tree leaves the earlier groups in place.
 */
#include "company_groups.h"

#include <nlohmann/json.hpp>

#include "host/db_mechanism_intf.h"
#include "rtl/exception.h"

namespace m7host {

namespace {

// The group whose children are stored, -1 over the top level (0).
struct GroupParent {
  int32_t id = -1;
  int32_t childLevel = 0;
  std::string fullName;
};

// Each group is inserted before its children. For the group 1 "A" with the child 2 "B", the rows
// are (1, level 0, parent -1, "A") and (2, level 1, parent 1, "A-B").
void StoreGroups(host::IDBMechanism& db, const std::string& djxh, const nlohmann::json& groups,
                 const GroupParent& parent) {
  if (!groups.is_array()) throw rtl::Exception("companyGroups: a group list is not an array");
  for (const nlohmann::json& group : groups) {
    // The tests run in this order because value() throws on a non-object and a const [] needs an
    // existing key. A missing name becomes null, which is no string.
    if (!group.is_object() || !group.contains("id") || !group["id"].is_number_integer() ||
        !group.value("name", nlohmann::json()).is_string()) {
      throw rtl::Exception("companyGroups: a group needs an integer id and a name");
    }
    // This describes the group as the parent of its children, so its level is one deeper than the
    // group's own, which is parent.childLevel.
    const GroupParent stored{group["id"].get<int32_t>(), parent.childLevel + 1,
                             (parent.id == -1 ? "" : parent.fullName + "-") + group["name"].get<std::string>()};
    if (!db.ExecSQLParams("insert into sb_fzxxb (id, djxh, name, grouplevel, parentid, fullname) "
                          "values (?, ?, ?, ?, ?, ?)",
                          {stored.id, djxh, group["name"].get<std::string>(), parent.childLevel, parent.id,
                           stored.fullName})) {
      throw rtl::Exception("companyGroups: group " + std::to_string(stored.id) + " was not stored");
    }
    if (group.contains("children")) StoreGroups(db, djxh, group["children"], stored);
  }
}

}  // namespace

void SeedCompanyGroups(host::HostApplication& application, const nlohmann::json& scenario) {
  const host::HostConfig& config = application.Config();
  if (!scenario.is_object() || !scenario.contains("companyGroups") || config.djxh.empty()) return;
  host::PlatformManager& platform = *application.Services().platform;
  rtl::ComPtr<host::IDBMechanism> db;
  platform.GetDBMechanism(platform.ConnectionName(), db);
  if (db == nullptr) throw rtl::Exception("companyGroups: the host has no database connection");
  db->BeginTransaction();
  try {
    // Only this company's rows go. An empty "companyGroups" array therefore leaves the company
    // without groups.
    if (!db->ExecSQLParams("delete from sb_fzxxb where djxh = ?", {config.djxh})) {
      throw rtl::Exception("companyGroups: the stored groups were not removed");
    }
    StoreGroups(*db, config.djxh, scenario["companyGroups"], GroupParent{});
    db->CommitTransaction();
  } catch (...) {
    db->RollbackTransaction();
    throw;
  }
}

}  // namespace m7host
