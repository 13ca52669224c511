#include "carravel/data/sqlite_db.h"

#include <gtest/gtest.h>

#include <fstream>

#include "carravel/data/tests/company_db_fixture.h"
#include "common/intf/kjywr_info_intf.h"
#include "rtl/tests/test_files.h"

namespace {

using carravel::testing::TestHost;
using common::ISQLiteCursor;

// The current company as the company-information service tells it; only the serial number matters here.
class CurrentCompany : public rtl::InterfacedObject<common::IKjywrInfo> {
public:
  std::string djxh;
#define M7_TEXT_FIELD(name) \
  std::string Get##name() override { return ""; } \
  void Set##name(const std::string&) override {}
  M7_TEXT_FIELD(Bsrxm) M7_TEXT_FIELD(Zgswjg) M7_TEXT_FIELD(Cwfzr) M7_TEXT_FIELD(Djzclx) M7_TEXT_FIELD(Frdb)
  M7_TEXT_FIELD(Dzxx) M7_TEXT_FIELD(Lxdz) M7_TEXT_FIELD(Kjywrbm) M7_TEXT_FIELD(Yzbm) M7_TEXT_FIELD(Zgswjgmc)
  M7_TEXT_FIELD(Hymc) M7_TEXT_FIELD(Lxdh) M7_TEXT_FIELD(Djzclxmc) M7_TEXT_FIELD(Kjywrmc) M7_TEXT_FIELD(Hydm)
  M7_TEXT_FIELD(Xzqhdm) M7_TEXT_FIELD(Bz) M7_TEXT_FIELD(Lxr) M7_TEXT_FIELD(Djrq) M7_TEXT_FIELD(Zgswskfjdm)
  M7_TEXT_FIELD(Zgswskfjmc) M7_TEXT_FIELD(Kzztdjlxdm) M7_TEXT_FIELD(Kzztdjlxmc) M7_TEXT_FIELD(Nsrztdm)
  M7_TEXT_FIELD(Nsrztmc) M7_TEXT_FIELD(Jfrlx)
#undef M7_TEXT_FIELD
  std::string GetDjxh() override { return djxh; }
  void SetDjxh(const std::string& value) override { djxh = value; }
  int32_t GetSfssgs() override { return 0; }
  void SetSfssgs(int32_t) override {}
  void SaveToJson(nlohmann::json& object) override { object = nlohmann::json::object(); }
  void LoadFromJson(const nlohmann::json&) override {}
  void SetRegistrationText(const std::string&) override {}
};

CurrentCompany& Company() {
  static rtl::ComPtr<CurrentCompany> company = [] {
    auto made = rtl::MakeCom<CurrentCompany>();
    TestHost::Instance().Library().Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(made.Get()));
    return made;
  }();
  return *company;
}

class SQLiteDbTest : public ::testing::Test {
protected:
  // A company with its file and one row in TZGGXXB, made current.
  std::string NewCompany(const std::string& title) {
    std::string djxh;
    std::string file = TestHost::Instance().NewCompany(&djxh);
    TestHost::Instance().Connection()->ExecSQLParams("INSERT INTO TZGGXXB (xxId, bt, djs) VALUES (?, ?, ?)",
                                                     {"1", title, 5});
    Company().djxh = djxh;
    return file;
  }
  rtl::ComPtr<ISQLiteCursor> Query(const std::string& sql) {
    rtl::ComPtr<ISQLiteCursor> cursor;
    db_->Query(sql, cursor);
    return cursor;
  }

  rtl::ComPtr<carravel::TSQLiteDbImpl> db_ = rtl::MakeCom<carravel::TSQLiteDbImpl>();
};

TEST_F(SQLiteDbTest, FollowsTheCurrentCompany) {
  NewCompany("first");
  std::string firstDjxh = Company().djxh;
  auto cursor = Query("select bt from TZGGXXB");
  ASSERT_NE(cursor, nullptr) << db_->GetErrorMsg();
  EXPECT_EQ(cursor->FieldAsString(0), "first");
  EXPECT_EQ(Query("select bt from TZGGXXB")->FieldAsString(0), "first");
  EXPECT_EQ(db_->OpenDjxh(), firstDjxh);

  NewCompany("second");
  auto second = Query("select bt from TZGGXXB");
  ASSERT_NE(second, nullptr) << db_->GetErrorMsg();
  EXPECT_EQ(second->FieldAsString(0), "second");
  EXPECT_NE(db_->OpenDjxh(), firstDjxh);
  // The cursor of the first company still reads its own file.
  EXPECT_EQ(cursor->FieldAsString(0), "first");
  EXPECT_FALSE(cursor->Next());
}

TEST_F(SQLiteDbTest, CompanyWithoutAFileGivesNullAndKeepsTheMessage) {
  Company().djxh = "20220000000000000099";
  db_->SetErrorMsg("earlier");
  EXPECT_EQ(Query("select 1"), nullptr);
  EXPECT_EQ(db_->GetErrorMsg(), "earlier");
  EXPECT_FALSE(db_->IsOpen());
}

// A serial number that could lead out of the Data folder names no file: the query is refused with a
// message, and nothing is opened or made outside the folder.
TEST_F(SQLiteDbTest, SerialNumberOtherThanDigitsAndLettersIsRefused) {
  NewCompany("x");
  std::string djxh = Company().djxh;
  Company().djxh = "x\\..\\Data_" + djxh;  // "Data\Data_x\..\Data_<djxh>.db": the same file by another name
  EXPECT_EQ(Query("select bt from TZGGXXB"), nullptr);
  EXPECT_EQ(db_->GetErrorMsg(),
            "A registration serial number holds only digits and letters; no company database is named by the one "
            "given");
  EXPECT_FALSE(db_->IsOpen());
}

// Querying while another process writes the company file waits for it instead of failing as locked.
// The company file keeps a write-ahead log: a query goes on while another process writes, and answers
// what was committed before.
TEST_F(SQLiteDbTest, QueryGoesOnWhileAnotherProcessWrites) {
  std::string file = NewCompany("x");
  std::string release = file + ".release";
  auto writer = host::testing::WriteFromAnotherProcess(file, carravel::CompanyDatabaseKey(),
                                                       "UPDATE TZGGXXB SET bt = 'written';", release);
  auto cursor = Query("select bt from TZGGXXB");  // while the writer holds its lock
  std::ofstream{release};
  ASSERT_NE(cursor, nullptr) << db_->GetErrorMsg();
  EXPECT_EQ(cursor->FieldAsString(0), "x");
  EXPECT_EQ(writer->Wait(), 0);
  cursor.Reset();  // an open cursor keeps its connection on what it read
  cursor = Query("select bt from TZGGXXB");
  ASSERT_NE(cursor, nullptr) << db_->GetErrorMsg();
  EXPECT_EQ(cursor->FieldAsString(0), "written");
}

TEST_F(SQLiteDbTest, DamagedFileAndBadSqlGiveNullAndTheMessage) {
  std::string file = NewCompany("x");
  EXPECT_EQ(Query("select * from no_such_table"), nullptr);
  EXPECT_NE(db_->GetErrorMsg(), "");  // the engine's own reason, worded as its version does

  TestHost::Instance().Platform().CloseConnections();
  rtl::testing::WriteBytes(file, std::string(4096, 'x'));
  auto db = rtl::MakeCom<carravel::TSQLiteDbImpl>();
  auto& log = TestHost::Instance().Library().debugger->lines;
  log.clear();
  rtl::ComPtr<ISQLiteCursor> cursor;
  db->Query("select 1", cursor);
  EXPECT_EQ(cursor, nullptr);
  EXPECT_EQ(db->GetErrorMsg(), carravel::testing::NotADatabaseError(file));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().text, "[getSQLiteDatabase: TSQLiteDatabase]异常：" + db->GetErrorMsg());
}

TEST_F(SQLiteDbTest, EmptyResult) {
  NewCompany("x");
  auto cursor = Query("select xxId, bt from TZGGXXB where 1 = 0");
  ASSERT_NE(cursor, nullptr);
  EXPECT_TRUE(cursor->Eof());
  EXPECT_EQ(cursor->ColCount(), 2);
  EXPECT_EQ(cursor->Row(), 0);
  EXPECT_FALSE(cursor->Next());
  EXPECT_THROW(cursor->FieldAsString(0), rtl::EOutOfRange);
}

TEST_F(SQLiteDbTest, ColumnsReadInEveryForm) {
  NewCompany("x");
  TestHost::Instance().Connection()->ExecSQLParams(
      "INSERT INTO TZGGXXB (xxId, bt, nr, djs) VALUES (?, ?, ?, ?)", {"2", "通知公告 😀", "blob\x01", int64_t{1} << 40});
  auto cursor = Query("select xxId, bt, nr as Content, djs, 2.5 as ratio, NULL as nothing from TZGGXXB order by id");
  ASSERT_NE(cursor, nullptr) << db_->GetErrorMsg();
  EXPECT_EQ(cursor->FieldName(2), "CONTENT");
  EXPECT_EQ(cursor->FieldIndex("content"), 2);
  EXPECT_THROW(cursor->FieldIndex("missing"), rtl::Exception);
  EXPECT_EQ(cursor->Row(), 1);
  ASSERT_TRUE(cursor->Next());
  EXPECT_EQ(cursor->Row(), 2);
  EXPECT_EQ(cursor->FieldAsWideStringByName("BT"), "通知公告 😀");
  EXPECT_EQ(cursor->FieldAsStringByName("bt"), "通知公告 ?");  // the emoji has no GBK form
  EXPECT_EQ(cursor->FieldAsIntegerByName("djs"), int64_t{1} << 40);
  EXPECT_EQ(cursor->FieldAsDoubleByName("ratio"), 2.5);
  EXPECT_EQ(cursor->FieldAsBlobTextByName("content"), "blob\x01");
  auto stream = cursor->FieldAsBlobByName("content");
  EXPECT_EQ(stream->Position(), 0);
  EXPECT_EQ(stream->Size(), 5);
  int32_t size = 0;
  EXPECT_EQ(std::string(static_cast<const char*>(cursor->FieldAsBlobPtr(2, size)), 5), "blob\x01");
  EXPECT_EQ(size, 5);
  EXPECT_TRUE(cursor->FieldIsNullByName("nothing"));
  EXPECT_FALSE(cursor->FieldIsNull(0));
  EXPECT_FALSE(cursor->Next());
  EXPECT_TRUE(cursor->Eof());
}

}  // namespace
