/*
 * Groups lie in one flat vector; parentId links them into a tree, and -1 marks a top group. Tests
 * use Seed, the Find methods and the journal, while the code under test works through the
 * interface. GetChildNodes hands out a cursor over copied rows, so later writes do not disturb a
 * walk in progress. Writes change the vector at once, inside or outside a transaction; a rollback
 * puts back the copy taken at the begin.
 */
#pragma once
// A group store in memory for the group views' tests: the groups of one company with the store's
// transaction (a rollback brings back the groups as they were at its start), ids given in order, full
// names of descendants renewed on a rename, subtrees deleted, and every write journalled. A read or write
// can be made to fail.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/group_service_intf.h"
#include "rtl/exception.h"
#include "rtl/interfaced_object.h"

namespace velquor::testing {

// Level and fullName are stored, not worked out on reading, so they must agree with the parent
// when a group is added. Seed derives them; AddGroup takes them from the caller's JSON.
struct MemoryGroup {
  int id = 0;
  std::string name;
  int level = 0;
  int parentId = -1;
  std::string fullName;
  std::string saveTime = "2026-12-01 09:30:00";
};

// A cursor that owns its rows and starts on the first one. A position at or beyond the row count
// means there is no current row.
class MemoryGroupNodes : public rtl::InterfacedObject<common::IGroupTreeNodes> {
public:
  explicit MemoryGroupNodes(std::vector<MemoryGroup> rows) : rows_(std::move(rows)) {}
  int32_t Count() override { return static_cast<int32_t>(rows_.size()); }
  bool Eof() override { return at_ >= rows_.size(); }
  bool Bof() override { return at_ == 0; }
  // Steps first, then tells whether a row is there: with two rows the first call gives true, the
  // second false, and Eof then holds.
  bool Next() override { return ++at_ < rows_.size(); }
  // Tests for 0 before decrementing, since the unsigned position would wrap. From just past the
  // end it returns to the last row.
  bool Prior() override { return at_ > 0 && --at_ < rows_.size(); }
  bool First() override { at_ = 0; return !rows_.empty(); }
  // The empty case is split off because size() - 1 would wrap; the position is then 0, which is
  // also Eof.
  bool Last() override { at_ = rows_.empty() ? 0 : rows_.size() - 1; return !rows_.empty(); }
  // A negative index turns into a huge size_t and fails the range test. The position has moved
  // even when the answer is false, so the getters throw until the cursor is placed on a row again.
  bool GoTo(int32_t index) override { at_ = static_cast<size_t>(index); return at_ < rows_.size(); }
  void Clear() override { rows_.clear(); }
  bool Add(void*) override { return false; }
  int32_t CurrentIndex() override { return Eof() ? -1 : static_cast<int32_t>(at_); }
  bool Delete(int32_t) override { return false; }
  bool Locate(const std::string&) override { return false; }
  bool Sort() override { return false; }
  int32_t GetId() override { return Row().id; }
  std::string GetName() override { return Row().name; }
  int32_t GetLevel() override { return Row().level; }
  int32_t GetParentId() override { return Row().parentId; }
  std::string GetSaveTime() override { return Row().saveTime; }
  std::string GetFullName() override { return Row().fullName; }

private:
  // The row getters go through here, so reading without a current row throws instead of reaching
  // outside the vector.
  const MemoryGroup& Row() const {
    if (at_ >= rows_.size()) throw rtl::Exception("no current group");
    return rows_[at_];
  }
  std::vector<MemoryGroup> rows_;
  size_t at_ = 0;
};

class MemoryGroupService : public rtl::InterfacedObject<common::IGroupService> {
public:
  // Seeds a stored group (outside any transaction) and answers its id.
  int Seed(const std::string& name, int parentId = -1) {
    MemoryGroup group;
    group.id = nextId_++;
    group.name = name;
    group.parentId = parentId;
    // The parent must be seeded first. "A" at the top gets level 0 and full name "A"; "B" under it
    // gets level 1 and "A-B". With an unknown parent id the group keeps that id but is named and
    // levelled like a top group.
    if (const MemoryGroup* parent = Find(parentId)) {
      group.level = parent->level + 1;
      group.fullName = parent->fullName + "-" + name;
    } else {
      group.fullName = name;
    }
    // Comes after the last use of parent, which points into this vector and may dangle once it
    // grows.
    groups_.push_back(group);
    return group.id;
  }
  // The pointer leads into groups_, so use it before the next add, delete or rollback. Ids start
  // at 1, so -1 finds nothing.
  const MemoryGroup* Find(int id) const {
    auto found = std::find_if(groups_.begin(), groups_.end(), [id](const MemoryGroup& g) { return g.id == id; });
    return found == groups_.end() ? nullptr : &*found;
  }
  const MemoryGroup* FindByFullName(const std::string& fullName) const {
    auto found = std::find_if(groups_.begin(), groups_.end(),
                              [&](const MemoryGroup& g) { return g.fullName == fullName; });
    return found == groups_.end() ? nullptr : &*found;
  }
  const std::vector<MemoryGroup>& Groups() const { return groups_; }
  std::vector<std::string> Journal() const { return journal_; }
  void FailReads(bool fail) { failReads_ = fail; }
  // Reads of children answered so far.
  int Reads() const { return reads_; }

  std::string GetErrorMsg() override { return error_; }
  void SetErrorMsg(const std::string& message) override { error_ = message; }
  bool BeginTransaction() override {
    // One snapshot is held, so transactions do not nest: a second begin replaces it.
    snapshot_ = groups_;
    snapshotNextId_ = nextId_;
    editing_ = true;
    journal_.push_back("begin");
    return true;
  }
  bool EndTransaction(bool commit) override {
    if (!commit) {
      // Needs a begin before it, as the snapshot is empty until then. The id counter goes back
      // too, so ids given during the transaction are given again; the journal keeps its entries
      // and adds "rollback".
      groups_ = snapshot_;
      nextId_ = snapshotNextId_;
    }
    editing_ = false;
    journal_.push_back(commit ? "commit" : "rollback");
    return true;
  }
  bool InTransaction() override { return editing_; }
  bool AddGroup(nlohmann::json& group) override {
    MemoryGroup stored;
    stored.id = nextId_++;
    // Absent keys take the defaults given here, but the argument must be a JSON object, since
    // value() throws on other types.
    stored.name = group.value("name", "");
    stored.level = group.value("level", 0);
    stored.parentId = group.value("parentid", -1);
    stored.fullName = group.value("fullname", "");
    groups_.push_back(stored);
    // Tells the caller the new id through its own object.
    group["id"] = stored.id;
    journal_.push_back("add " + stored.fullName + " level " + std::to_string(stored.level) + " parent " +
                       std::to_string(stored.parentId));
    return true;
  }
  bool DeleteGroup(int32_t id) override {
    // Collects the subtree level by level while the list grows: for 1 with child 2 and grandchild
    // 3 it goes from [1] to [1,2] to [1,2,3]. The index loop matters, as push_back would
    // invalidate iterators. Parent links must form no cycle, or the walk would not end.
    std::vector<int> doomed{id};
    for (size_t i = 0; i < doomed.size(); ++i) {
      for (const MemoryGroup& g : groups_) {
        if (g.parentId == doomed[i]) doomed.push_back(g.id);
      }
    }
    std::erase_if(groups_, [&](const MemoryGroup& g) {
      return std::find(doomed.begin(), doomed.end(), g.id) != doomed.end();
    });
    journal_.push_back("delete " + std::to_string(id));
    return true;
  }
  bool UpdateGroup(const nlohmann::json& group) override {
    const int id = group.value("id", -1);
    auto found = std::find_if(groups_.begin(), groups_.end(), [id](const MemoryGroup& g) { return g.id == id; });
    if (found == groups_.end()) return false;
    // Copied because the loop below overwrites the group's own full name, while later comparisons
    // still need the old one.
    const std::string oldFull = found->fullName;
    const std::string newFull = group.value("fullname", "");
    found->name = group.value("name", "");
    for (MemoryGroup& g : groups_) {
      // Descendants are found by name, not by parentId. The "-" in the prefix keeps lookalikes
      // out: renaming "A" to "Z" turns "A-B" into "Z-B" and leaves "AB" alone.
      if (g.fullName == oldFull) g.fullName = newFull;
      else if (g.fullName.rfind(oldFull + "-", 0) == 0) g.fullName = newFull + g.fullName.substr(oldFull.size());
    }
    journal_.push_back("update " + std::to_string(id) + " " + newFull);
    return true;
  }
  void GetChildNodes(int32_t parentId, rtl::ComPtr<common::IGroupTreeNodes>& nodes) override {
    // Throws before the counter moves, so a failed read is not counted. GetGroup and
    // GetGroupFullName still answer while reads fail.
    if (failReads_) throw rtl::Exception("分组读取失败");
    ++reads_;
    std::vector<MemoryGroup> rows;
    // Rows come in the order they were stored; a parentId of -1 lists the top groups.
    for (const MemoryGroup& g : groups_) {
      if (g.parentId == parentId) rows.push_back(g);
    }
    nodes = rtl::MakeCom<MemoryGroupNodes>(std::move(rows));
  }
  void GetGroup(int32_t id, nlohmann::json& group) override {
    const MemoryGroup* g = Find(id);
    // An unknown id gives JSON null, not an empty object.
    group = g ? nlohmann::json{{"id", g->id}, {"name", g->name}, {"fullname", g->fullName}} : nlohmann::json();
  }
  void GetGroupFullName(int32_t id, std::string& fullName) override {
    const MemoryGroup* g = Find(id);
    fullName = g ? g->fullName : std::string();
  }

private:
  std::vector<MemoryGroup> groups_, snapshot_;
  int nextId_ = 1, snapshotNextId_ = 1;
  bool editing_ = false;
  bool failReads_ = false;
  int reads_ = 0;
  std::string error_;
  std::vector<std::string> journal_;
};

}  // namespace velquor::testing
