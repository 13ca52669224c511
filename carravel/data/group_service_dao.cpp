/*
 * Reads and writes the groups in sb_fzxxb, where a parent id of -1 marks a top-level group. Child
 * lists and full names are served from a tree loaded on demand by LoadTree; the writes and the end
 * of a transaction discard it through ClearTree, so the next read loads it again. Single groups
 * and paths of names are queried directly. FindOrAddGroupPath also keeps a separate cache from
 * path to id, and adds levels through Insert. Database exceptions are caught in the public
 * operations and turned into a last-error text.
 */
#include "carravel/data/group_service_dao.h"

#include <set>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/data/dao_failure.h"
#include "carravel/data/dao_transaction.h"
#include "carravel/data/db_connection.h"
#include "carravel/data/field_access.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kGroupServiceDaoClassName[] = "TGroupServiceDAO";
constexpr char kEmptyPath[] = "分组信息为空。";
constexpr size_t kPathCacheBuckets = 1024;

std::string SaveTimeNow() { return rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now()); }

// The values are positional and must follow the member order of TGroupInfo, where savetime comes
// before fullname.
TGroupInfo GroupOf(host::IDataSet& row) {
  return TGroupInfo{FieldInteger(row, "id"),       FieldText(row, "name"),     FieldInteger(row, "grouplevel"),
                    FieldInteger(row, "parentid"), FieldText(row, "savetime"), FieldText(row, "fullname")};
}

// The column grouplevel goes out under the key "level", the same key AddGroup reads.
nlohmann::json JsonOf(const TGroupInfo& group) {
  return {{"id", group.id},         {"name", group.name},         {"level", group.grouplevel},
          {"parentid", group.parentid}, {"fullname", group.fullname}, {"savetime", group.savetime}};
}

// Raises when the query cannot be opened, so that a failed read is not taken for a group without
// children and a subtree walk does not stop short.
std::vector<int32_t> ChildIds(host::IDBMechanism& connection, int32_t parentId) {
  rtl::ComPtr<host::IDataSet> rows;
  std::vector<int32_t> ids;
  if (!connection.OpenQueryParams("select id from sb_fzxxb where parentid = ?", {parentId}, rows)) {
    throw host::EDatabaseError("The groups below " + std::to_string(parentId) + " cannot be read");
  }
  for (; !rows->Eof(); rows->Next()) ids.push_back(FieldInteger(*rows, "id"));
  return ids;
}

// The levels of a path of names: up to the last name that is not blank. Sets the error text and
// answers nullopt when the path is empty or a level before the last is blank.
std::optional<std::vector<std::string>> PathLevels(const std::vector<std::string>& names, std::string& error) {
  // Here last is a count, not an index. {"A", "B", " "} gives 2 and the levels A and B, while
  // {"A", " ", "B"} keeps 3 and fails in the loop below at level 2.
  size_t last = names.size();
  while (last > 0 && rtl::Trim(names[last - 1]).empty()) --last;
  if (names.empty() || names.front().empty() || last == 0) {
    error = kEmptyPath;
    return std::nullopt;
  }
  std::vector<std::string> levels;
  for (size_t i = 0; i < last; ++i) {
    levels.push_back(rtl::Trim(names[i]));
    if (levels.back().empty()) {
      error = "第" + std::to_string(i + 1) + "级分组信息为空。";
      return std::nullopt;
    }
  }
  return levels;
}

}  // namespace

const host::ServiceClassRef kGroupServiceDAOClass =
    host::MakeServiceClass<TGroupServiceDAO, common::IGroupServiceDAO>(kGroupServiceDaoClassName);

const common::BusinessPropertyTableBase& TGroupServiceDAO::PublishedProperties() const {
  static const common::BusinessPropertyTable<TGroupServiceDAO> table(kGroupServiceDaoClassName,
                                                                     TBusinessObject::Table());
  return table;
}

// Call it only from a catch block, since it takes the message of the exception being handled. The
// constant false lets a write return it directly; the reading operations ignore it.
bool TGroupServiceDAO::Fail(const char* operation) {
  SetErrorMsg(ReportDaoFailure(kGroupServiceDaoClassName, operation, CurrentExceptionMessage()));
  return false;
}

// Lists already handed out survive this, because their holders keep their own references.
// treeDjxh_ may keep its old value, as LoadTree tests treeValid_ first.
void TGroupServiceDAO::ClearTree() {
  nodesByParent_.clear();
  groupsById_.clear();
  treeValid_ = false;
}

bool TGroupServiceDAO::BeginTransaction() {
  try {
    GetMainConnection()->BeginTransaction();
    return true;
  } catch (...) {
    return Fail("BeginTransaction");
  }
}

bool TGroupServiceDAO::EndTransaction(bool commit) {
  // A tree loaded during the transaction may hold rows that a rollback undoes, so it goes whatever
  // the outcome.
  ClearTree();
  try {
    if (commit) {
      GetMainConnection()->CommitTransaction();
    } else {
      GetMainConnection()->RollbackTransaction();
    }
    return true;
  } catch (...) {
    return Fail("EndTransaction");
  }
}

bool TGroupServiceDAO::InTransaction() {
  try {
    return GetMainConnection()->InTransaction();
  } catch (...) {
    return Fail("InTransaction");
  }
}

// Stores the group under the current company and stamps it with the present time. The id is the
// connection's last inserted row id, so no other insert may come between the statement and that
// call.
int32_t TGroupServiceDAO::Insert(const std::string& name, int32_t level, int32_t parentId,
                                 const std::string& fullName) {
  ClearTree();
  rtl::ComPtr<host::IDBMechanism> connection = GetMainConnection();
  if (!connection->ExecSQLParams(
          "insert into sb_fzxxb(djxh,name,grouplevel,parentid,fullname,savetime) values (?,?,?,?,?,?)",
          {GetIKjywrInfo()->GetDjxh(), name, level, parentId, fullName, SaveTimeNow()})) {
    throw host::EDatabaseError("The group " + name + " was not added");
  }
  return static_cast<int32_t>(connection->LastInsertRowId());
}

bool TGroupServiceDAO::AddGroup(nlohmann::json& group) {
  try {
    // Absent keys fall back to an empty name, level 0 and parent -1, that is, a top-level group.
    // The id is set only when the insert succeeds.
    group["id"] = Insert(group.value("name", ""), group.value("level", 0), group.value("parentid", -1),
                         group.value("fullname", ""));
    return true;
  } catch (...) {
    return Fail("AddGroup");
  }
}

bool TGroupServiceDAO::DeleteGroup(int32_t id) {
  ClearTree();
  try {
    rtl::ComPtr<host::IDBMechanism> connection = GetMainConnection();
    // The subtree is read inside the unit too, so that no group added meanwhile is left without its parent.
    DaoTransaction transaction(*connection);
    // The whole subtree, each group once even if the stored parents ever formed a cycle.
    std::set<int32_t> subtree{id};
    // Walks the tree level by level. With 2 and 3 below 1, and 4 below 2, the levels are {1}, {2,
    // 3} and {4}; the next is empty and ends the loop.
    for (std::vector<int32_t> level{id}; !level.empty();) {
      std::vector<int32_t> next;
      for (int32_t parent : level) {
        for (int32_t child : ChildIds(*connection, parent)) {
          if (subtree.insert(child).second) next.push_back(child);
        }
      }
      level = std::move(next);
    }
    for (int32_t member : subtree) connection->ExecSQLParams("delete from sb_fzxxb where id = ?", {member});
    transaction.Commit();
    return true;
  } catch (...) {
    return Fail("DeleteGroup");
  }
}

bool TGroupServiceDAO::UpdateGroup(const nlohmann::json& group) {
  ClearTree();
  try {
    rtl::ComPtr<host::IDBMechanism> connection = GetMainConnection();
    // A missing id raises here, before the transaction opens, and the call answers false.
    int32_t id = group.at("id").get<int32_t>();
    std::string saveTime = SaveTimeNow();
    DaoTransaction transaction(*connection);
    // Both names are always written, so a key left out of the JSON stores an empty text.
    connection->ExecSQLParams("update sb_fzxxb set name = ?, fullname = ?, savetime = ? where id = ?",
                              {group.value("name", ""), group.value("fullname", ""), saveTime, id});
    // Each level's full names follow from the level above; each group is renewed once.
    std::set<int32_t> renewed{id};
    for (std::vector<int32_t> level{id}; !level.empty();) {
      std::vector<int32_t> next;
      for (int32_t parent : level) {
        // The parent's full name must already be renewed when its children are updated, hence the
        // walk from the top down. A parent "A-B" turns its child "C" into "A-B-C". Both uses of ?1
        // take the one bound value.
        connection->ExecSQLParams(
            "update sb_fzxxb set fullname = (select fullname from sb_fzxxb where id = ?1) || '-' || name "
            "where parentid = ?1",
            {parent});
        for (int32_t child : ChildIds(*connection, parent)) {
          if (renewed.insert(child).second) next.push_back(child);
        }
      }
      level = std::move(next);
    }
    transaction.Commit();
    return true;
  } catch (...) {
    return Fail("UpdateGroup");
  }
}

// A cached tree serves only the company it was loaded for; another djxh forces a reload. The new
// maps are filled as locals and moved in at the end, so an exception midway leaves the cache empty
// and invalid, not half filled.
void TGroupServiceDAO::LoadTree() {
  std::string djxh = GetIKjywrInfo()->GetDjxh();
  if (treeValid_ && treeDjxh_ == djxh) return;
  ClearTree();
  rtl::ComPtr<host::IDataSet> rows;
  if (!GetMainConnection()->OpenQueryParams("select * from sb_fzxxb where djxh = ? order by parentid, id", {djxh},
                                            rows)) {
    throw host::EDatabaseError("The groups cannot be read");
  }
  std::map<int32_t, rtl::ComPtr<TGroupNodes>> nodesByParent;
  std::map<int32_t, TGroupInfo> groupsById;
  for (; !rows->Eof(); rows->Next()) {
    TGroupInfo group = GroupOf(*rows);
    // Indexing the map creates a null pointer for a parent seen for the first time, and the next
    // line replaces it with a list.
    rtl::ComPtr<TGroupNodes>& siblings = nodesByParent[group.parentid];
    if (siblings == nullptr) siblings = rtl::MakeCom<TGroupNodes>();
    siblings->AddGroup(group);
    groupsById.emplace(group.id, std::move(group));
  }
  nodesByParent_ = std::move(nodesByParent);
  groupsById_ = std::move(groupsById);
  treeDjxh_ = djxh;
  treeValid_ = true;
}

void TGroupServiceDAO::GetChildNodes(int32_t parentId, rtl::ComPtr<common::IGroupTreeNodes>& nodes) {
  nodes.Reset();
  try {
    LoadTree();
    auto found = nodesByParent_.find(parentId);
    if (found != nodesByParent_.end()) {
      // The position belongs to the shared list, and an earlier caller may have left it at the
      // end.
      found->second->First();
      nodes = found->second;
      return;
    }
  } catch (...) {
    Fail("GetChildNodes");
  }
  // Reached when the parent has no children and also after a failure, so the caller gets an empty
  // list in both cases; the last-error text tells them apart.
  nodes = rtl::MakeCom<TGroupNodes>();
}

// Queries the table instead of the cached tree. The JSON stays null when the company has no such
// group or the read fails.
void TGroupServiceDAO::GetGroup(int32_t id, nlohmann::json& group) {
  group = nullptr;
  try {
    rtl::ComPtr<host::IDataSet> rows;
    if (GetMainConnection()->OpenQueryParams("select * from sb_fzxxb where djxh = ? and id = ?",
                                             {GetIKjywrInfo()->GetDjxh(), id}, rows) &&
        !rows->Eof()) {
      group = JsonOf(GroupOf(*rows));
    }
  } catch (...) {
    Fail("GetGroup");
  }
}

// An unknown id and a failed load both leave the name empty.
void TGroupServiceDAO::GetGroupFullName(int32_t id, std::string& fullName) {
  fullName.clear();
  try {
    LoadTree();
    auto found = groupsById_.find(id);
    if (found != groupsById_.end()) fullName = found->second.fullname;
  } catch (...) {
    Fail("GetGroupFullName");
  }
}

// Descends from parent -1, taking each level's id as the parent for the next. Groups 3 and 8 give
// the path ",3,8," and the id 8. The outputs are written only when every level is found; otherwise
// the last-error text says why.
bool TGroupServiceDAO::FindPath(const std::vector<std::string>& levels, std::string& idPath, int32_t& id) {
  std::string djxh = GetIKjywrInfo()->GetDjxh();
  rtl::ComPtr<host::IDBMechanism> connection = GetMainConnection();
  std::string path = ",";
  int32_t parentId = -1;
  for (const std::string& name : levels) {
    rtl::ComPtr<host::IDataSet> rows;
    if (!connection->OpenQueryParams("select id from sb_fzxxb where djxh = ? and name = ? and parentid = ?",
                                     {djxh, name, parentId}, rows)) {
      throw host::EDatabaseError("The group " + name + " cannot be read");
    }
    if (rows->Eof()) {
      SetErrorMsg("该分组不存在。");
      return false;
    }
    parentId = FieldInteger(*rows, "id");
    // Looks for a second row: two groups with the same name under one parent make the path
    // ambiguous.
    rows->Next();
    if (!rows->Eof()) {
      SetErrorMsg("无法确定该分组。");
      return false;
    }
    path += std::to_string(parentId) + ",";
  }
  idPath = path;
  id = parentId;
  return true;
}

// The outputs are reset first, so each failure leaves -1 and an empty path.
bool TGroupServiceDAO::GetGroupId(const std::vector<std::string>& names, std::string& idPath, int32_t& id) {
  id = -1;
  idPath.clear();
  std::string error;
  std::optional<std::vector<std::string>> levels = PathLevels(names, error);
  if (!levels) {
    SetErrorMsg(error);
    return false;
  }
  try {
    return FindPath(*levels, idPath, id);
  } catch (...) {
    std::string message = CurrentExceptionMessage();
    SetErrorMsg("查询分组信息异常：" + message);
    ReportDaoFailure(kGroupServiceDaoClassName, "GetGroupId", message);
    return false;
  }
}

// Replaces the path cache with an empty one. Nothing else removes entries, so it holds the ids
// found since the last call here.
void TGroupServiceDAO::ResetPathCache() {
  pathCache_.emplace();
  pathCache_->reserve(kPathCacheBuckets);
}

// Resolves each level from the cache, then by FindPath, and otherwise inserts it below the level
// before. It opens no transaction itself; a caller wanting all levels or none has to put the call
// inside one.
bool TGroupServiceDAO::FindOrAddGroupPath(const std::vector<std::string>& names, std::string& idPath, int32_t& id) {
  std::string error;
  std::optional<std::vector<std::string>> levels = PathLevels(names, error);
  if (!levels) {
    SetErrorMsg(error);
    return false;
  }
  if (!pathCache_) ResetPathCache();
  try {
    std::string key;
    std::string fullName;
    std::string ids;
    int32_t parentId = -1;
    for (size_t i = 0; i < levels->size(); ++i) {
      const std::string& name = (*levels)[i];
      // For {"A", "B"} the keys are "A," and "A,B,", the full names "A" and "A-B", and the stored
      // levels 0 and 1.
      key += name + ",";
      fullName += (i == 0 ? "" : "-") + name;
      auto cached = pathCache_->find(key);
      int32_t levelId = -1;
      std::string foundPath;
      // FindPath starts at the top each time, so it needs all names down to this level, not just
      // the current one.
      std::vector<std::string> prefix(levels->begin(), levels->begin() + static_cast<std::ptrdiff_t>(i + 1));
      if (cached != pathCache_->end()) {
        levelId = cached->second;
      } else if (FindPath(prefix, foundPath, levelId)) {
        pathCache_->emplace(key, levelId);
      } else {
        levelId = Insert(name, static_cast<int32_t>(i), parentId, fullName);
      }
      // Unlike the path FindPath builds, this one has no leading comma: ids 3 and 8 give "3,8,".
      ids += std::to_string(levelId) + ",";
      parentId = levelId;
    }
    idPath = ids;
    id = parentId;
    return true;
  } catch (...) {
    return Fail("FindOrAddGroupPath");
  }
}

}  // namespace carravel
