/*
 * Checks the tree of groups kept in sb_fzxxb, both through the DAO and through the service that
 * views use. Tests build a tree by handing each new id on as the next parent, then read it back as
 * child lists or directly from the table. The DAO takes the company from the shared
 * current-company object, so switching that object changes which tree the same DAO shows. Path
 * look-ups come in two kinds: one only searches and reports why it failed, the other creates the
 * levels it lacks.
 */
#include <gtest/gtest.h>

#include "carravel/core/carravel_accessors.h"
#include "carravel/data/group_service.h"
#include "carravel/data/group_service_dao.h"
#include "carravel/data/kjywr_info.h"
#include "carravel/data/tests/company_db_fixture.h"
#include "common/service_accessors.h"
#include "host/sqlite_connection.h"
#include "rtl/tests/test_files.h"

namespace {

using carravel::testing::TestHost;
using nlohmann::json;

// Registers a maker under the interface's IID, so that code asking the fake library for that
// interface gets a real Impl. The cast to Intf selects which interface's base pointer is handed
// out.
template <class Impl, class Intf>
void AddMaker(common::testing::FakeServiceLibrary& library) {
  library.makers[Intf::IID.ToString()] = [] { return rtl::ComPtr<rtl::IInterface>(static_cast<Intf*>(new Impl())); };
}

class GroupServiceTest : public ::testing::Test {
protected:
  // The makers are registered first because SwitchCompany already asks for the current-company
  // object.
  void SetUp() override {
    TestHost& host = TestHost::Instance();
    AddMaker<carravel::TKjywrInfoImpl, common::IKjywrInfo>(host.Library());
    AddMaker<carravel::TGroupServiceDAO, common::IGroupServiceDAO>(host.Library());
    file_ = host.NewCompany();
    SwitchCompany("100");
    dao_ = rtl::MakeCom<carravel::TGroupServiceDAO>();
  }

  // Changes state that is shared with the DAO: an existing dao_ works on the new company from its
  // next call on.
  void SwitchCompany(const std::string& djxh) { carravel::GetIKjywrInfo()->SetDjxh(djxh); }

  int32_t Add(rtl::ComPtr<common::IGroupServiceDAO> dao, const std::string& name, int32_t level, int32_t parentId,
              const std::string& fullName) {
    json group = {{"name", name}, {"level", level}, {"parentid", parentId}, {"fullname", fullName}};
    EXPECT_TRUE(dao->AddGroup(group)) << dao->GetErrorMsg();
    // AddGroup writes the new row's id into the JSON it was given; -1 means that it added none.
    return group.value("id", -1);
  }

  // The children as (name, full name) pairs, in order.
  std::vector<std::pair<std::string, std::string>> Children(common::IGroupServiceDAO& dao, int32_t parentId) {
    rtl::ComPtr<common::IGroupTreeNodes> nodes;
    // The loop below uses nodes without a null check, so GetChildNodes has to set it even when the
    // query fails, as the damaged-database test relies on.
    dao.GetChildNodes(parentId, nodes);
    std::vector<std::pair<std::string, std::string>> children;
    for (; !nodes->Eof(); nodes->Next()) children.emplace_back(nodes->GetName(), nodes->GetFullName());
    return children;
  }

  host::QueryResult Query(const std::string& sql) {
    return host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey())->Query(sql);
  }

  std::string file_;
  rtl::ComPtr<common::IGroupServiceDAO> dao_;
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST_F(GroupServiceTest, RenamingRenewsEveryDescendantsFullName) {
  int32_t top = Add(dao_, "财务", 0, -1, "财务");
  int32_t child = Add(dao_, "会计", 1, top, "财务-会计");
  Add(dao_, "出纳", 2, child, "财务-会计-出纳");
  Add(dao_, "其他", 0, -1, "其他");
  // Only the top group is passed, yet the stored full names below it must follow: "财务-会计-出纳"
  // becomes "财务部-会计-出纳". The other root shares no prefix and stays as it is.
  ASSERT_TRUE(dao_->UpdateGroup({{"id", top}, {"name", "财务部"}, {"fullname", "财务部"}}));
  EXPECT_EQ(Children(*dao_, -1), (Pairs{{"财务部", "财务部"}, {"其他", "其他"}}));
  EXPECT_EQ(Children(*dao_, top), (Pairs{{"会计", "财务部-会计"}}));
  EXPECT_EQ(Children(*dao_, child), (Pairs{{"出纳", "财务部-会计-出纳"}}));
  std::string fullName;
  dao_->GetGroupFullName(child, fullName);
  EXPECT_EQ(fullName, "财务部-会计");
  json group;
  dao_->GetGroup(child, group);
  ASSERT_TRUE(group.is_object());
  EXPECT_EQ(group["parentid"], top);
  EXPECT_EQ(group["level"], 1);
  // The time itself varies, so only its length of 19 characters is compared.
  EXPECT_EQ(group["savetime"].get<std::string>().size(), std::string("yyyy-mm-dd hh:nn:ss").size());
}

TEST_F(GroupServiceTest, DeletingRemovesTheWholeSubtreeOnly) {
  int32_t top = Add(dao_, "a", 0, -1, "a");
  int32_t mid = Add(dao_, "b", 1, top, "a-b");
  int32_t deep = Add(dao_, "c", 2, mid, "a-b-c");
  // Four levels deep, so a delete that reached only children or grandchildren would leave rows
  // behind.
  Add(dao_, "d", 3, deep, "a-b-c-d");
  int32_t keep = Add(dao_, "e", 0, -1, "e");
  ASSERT_TRUE(dao_->DeleteGroup(top));
  EXPECT_EQ(Query("SELECT id FROM sb_fzxxb").rows, (std::vector<std::vector<host::SqlValue>>{{keep}}));
}

TEST_F(GroupServiceTest, TreeFollowsTheCurrentCompanyAndTheTransaction) {
  Add(dao_, "甲组", 0, -1, "甲组");
  SwitchCompany("200");
  EXPECT_TRUE(Children(*dao_, -1).empty());
  Add(dao_, "乙组", 0, -1, "乙组");
  EXPECT_EQ(Children(*dao_, -1), (Pairs{{"乙组", "乙组"}}));
  SwitchCompany("100");
  EXPECT_EQ(Children(*dao_, -1), (Pairs{{"甲组", "甲组"}}));
  json group;
  // The id exists in the table but belongs to company 200 while 100 is current, so the JSON stays
  // null.
  dao_->GetGroup(Query("SELECT id FROM sb_fzxxb WHERE djxh = '200'").rows.at(0).at(0).Integer(), group);
  EXPECT_TRUE(group.is_null());  // another company's group

  // Through the views' service: an added group that is rolled back is gone.
  auto service = rtl::MakeCom<carravel::TGroupService>();
  ASSERT_TRUE(service->BeginTransaction());
  EXPECT_TRUE(service->InTransaction());
  json added = {{"name", "临时"}, {"level", 0}, {"parentid", -1}, {"fullname", "临时"}};
  ASSERT_TRUE(service->AddGroup(added));
  rtl::ComPtr<common::IGroupTreeNodes> nodes;
  service->GetChildNodes(-1, nodes);
  // Inside the transaction the new group is already visible: the stored one and the added one make
  // 2.
  EXPECT_EQ(nodes->Count(), 2);
  // False rolls back and true commits.
  ASSERT_TRUE(service->EndTransaction(false));
  EXPECT_FALSE(service->InTransaction());
  service->GetChildNodes(-1, nodes);
  EXPECT_EQ(nodes->Count(), 1);
  EXPECT_EQ(nodes->GetName(), "甲组");
  // A second transaction cannot open inside the first: false, not a raise.
  ASSERT_TRUE(service->BeginTransaction());
  EXPECT_FALSE(service->BeginTransaction());
  EXPECT_FALSE(carravel::GetIGroupServiceDAO()->GetErrorMsg().empty());
  // The refused second begin must leave the first transaction open, or there would be nothing to
  // commit here.
  EXPECT_TRUE(service->EndTransaction(true));
}

TEST_F(GroupServiceTest, PathLookUpReportsBlankMissingAndAmbiguousLevels) {
  int32_t a = Add(dao_, "a", 0, -1, "a");
  int32_t b = Add(dao_, "b", 1, a, "a-b");
  // Two siblings with one name make the path "a", "dup" ambiguous.
  Add(dao_, "dup", 1, a, "a-dup");
  Add(dao_, "dup", 1, a, "a-dup");
  // A blank level before a filled one is reported by its position counted from 1: in "a", " ", "c"
  // it is level 2. A path with nothing but blanks gets the general message instead.
  struct Case {
    std::vector<std::string> names;
    bool found;
    std::string error;
  } cases[] = {
      {{}, false, "分组信息为空。"},
      {{""}, false, "分组信息为空。"},
      {{"  "}, false, "分组信息为空。"},
      {{"a", " ", "c"}, false, "第2级分组信息为空。"},
      {{"a", "x"}, false, "该分组不存在。"},
      {{"a", "dup"}, false, "无法确定该分组。"},
      {{"a' or '1'='1"}, false, "该分组不存在。"},
  };
  for (const Case& c : cases) {
    std::string idPath = "stale";
    // A value no failed look-up may leave standing: the id has to come back as -1.
    int32_t id = 99;
    // Cleared so that the message of the case before cannot satisfy this one.
    dao_->SetErrorMsg("");
    EXPECT_EQ(dao_->GetGroupId(c.names, idPath, id), c.found) << c.error;
    EXPECT_EQ(dao_->GetErrorMsg(), c.error);
    EXPECT_EQ(id, -1);
  }
  std::string idPath;
  int32_t id = -1;
  // Names are trimmed and blank levels at the end are dropped, so this is the path "a", "b".
  ASSERT_TRUE(dao_->GetGroupId({" a ", "b", "", " "}, idPath, id));
  EXPECT_EQ(id, b);
  // The id path has a comma at both ends: ids 1 and 2 give ",1,2,".
  EXPECT_EQ(idPath, "," + std::to_string(a) + "," + std::to_string(b) + ",");
}

TEST_F(GroupServiceTest, FindOrAddCreatesAPathOnce) {
  std::string first;
  int32_t id = -1;
  dao_->ResetPathCache();
  ASSERT_TRUE(dao_->FindOrAddGroupPath({"部门", "小组"}, first, id));
  auto rows = Query("SELECT id, name, grouplevel, parentid, fullname FROM sb_fzxxb ORDER BY id").rows;
  ASSERT_EQ(rows.size(), 2u);
  int64_t top = rows[0][0].Integer();
  EXPECT_EQ(rows[0], (std::vector<host::SqlValue>{top, "部门", 0, -1, "部门"}));
  // Level and parent follow from the position in the path: the first level is 0 under parent -1,
  // the next is 1 under the row just created.
  EXPECT_EQ(rows[1], (std::vector<host::SqlValue>{top + 1, "小组", 1, top, "部门-小组"}));
  // Unlike the path from GetGroupId, this one has no leading comma: ids 1 and 2 give "1,2,".
  EXPECT_EQ(first, std::to_string(top) + "," + std::to_string(top + 1) + ",");
  EXPECT_EQ(id, top + 1);
  std::string second;
  ASSERT_TRUE(dao_->FindOrAddGroupPath({"部门", "小组"}, second, id));
  EXPECT_EQ(second, first);
  EXPECT_EQ(Query("SELECT count(*) FROM sb_fzxxb").rows.at(0).at(0), host::SqlValue(2));
}

TEST_F(GroupServiceTest, FindOrAddGoesOnBelowANewGroupWhereTheNameIsAmbiguous) {
  int32_t a = Add(dao_, "a", 0, -1, "a");
  Add(dao_, "dup", 1, a, "a-dup");
  Add(dao_, "dup", 1, a, "a-dup");
  std::string idPath;
  int32_t id = -1;
  // GetGroupId gives up on an ambiguous name. This call adds a third "dup" instead and puts "leaf"
  // below a group of that name.
  ASSERT_TRUE(dao_->FindOrAddGroupPath({"a", "dup", "leaf"}, idPath, id));
  EXPECT_EQ(Query("SELECT count(*) FROM sb_fzxxb WHERE name = 'dup' AND parentid = " + std::to_string(a)).rows,
            (std::vector<std::vector<host::SqlValue>>{{3}}));
  json leaf;
  dao_->GetGroup(id, leaf);
  ASSERT_TRUE(leaf.is_object());
  EXPECT_EQ(leaf["fullname"], "a-dup-leaf");
  EXPECT_EQ(Query("SELECT name FROM sb_fzxxb WHERE id = " + std::to_string(leaf["parentid"].get<int>())).rows,
            (std::vector<std::vector<host::SqlValue>>{{"dup"}}));
}

TEST_F(GroupServiceTest, DamagedDatabaseGivesFalseAndTheMessage) {
  // Closed before the file is overwritten, so that the next call has to open the damaged file
  // rather than go on with an open connection.
  TestHost::Instance().Platform().CloseConnections();
  rtl::testing::WriteBytes(file_, std::string(4096, 'x'));
  json group = {{"name", "x"}, {"level", 0}, {"parentid", -1}, {"fullname", "x"}};
  EXPECT_FALSE(dao_->AddGroup(group));
  // Without an id the caller cannot take the failed group for a stored one.
  EXPECT_FALSE(group.contains("id"));
  EXPECT_EQ(dao_->GetErrorMsg(), carravel::testing::NotADatabaseError(file_));
  auto& log = TestHost::Instance().Library().debugger->lines;
  EXPECT_EQ(log.back().text, "[异常]TGroupServiceDAO.AddGroup：[" + dao_->GetErrorMsg() + "]");
  EXPECT_FALSE(dao_->DeleteGroup(1));
  EXPECT_FALSE(dao_->UpdateGroup({{"id", 1}, {"name", "y"}, {"fullname", "y"}}));
  EXPECT_TRUE(Children(*dao_, -1).empty());
  std::string idPath;
  int32_t id = -1;
  EXPECT_FALSE(dao_->FindOrAddGroupPath({"a"}, idPath, id));
  EXPECT_FALSE(dao_->GetGroupId({"a"}, idPath, id));
  // A look-up puts its own prefix before the message; rfind with position 0 tests that the text
  // starts with it.
  EXPECT_EQ(dao_->GetErrorMsg().rfind("查询分组信息异常：", 0), 0u) << dao_->GetErrorMsg();
  // The host is shared by the tests, so no connection to the damaged file may stay behind.
  TestHost::Instance().Platform().CloseConnections();
}

}  // namespace
