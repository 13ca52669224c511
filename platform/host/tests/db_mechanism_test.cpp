/*
 * Runs the database connection that the platform manager hands out against real encrypted files in
 * a temporary host folder. Each test starts with three new tables and goes through the connection
 * in two ways: by SQL text with bound parameters, and by data sets whose rows are appended or
 * edited, set field by field and posted back. Results are then read again with a new query, by a
 * second connection or by the command-line shells, so that a value held only in memory cannot pass
 * for a stored one. Data set writes share the connection's transaction, and a closed connection
 * opens again when it is next used.
 */
#include "host/db_mechanism.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "host/platform_manager.h"
#include "host_test_support.h"
#include "rtl/tests/reason_text.h"

namespace host {
namespace {

using testing::HostFolder;
using testing::RunCommand;
using testing::ShellQuote;

class DBMechanismTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform_->GetDBMechanism(kMirexConnection, db_);
    ASSERT_TRUE(db_);
    // The three tables differ in how a row can be found again: CZYXXB has no key, DWDJXX has a
    // text key the caller supplies, and TZGG has a key the database generates, plus a column with
    // a default. The tests on writing back rely on these differences.
    db_->ExecSQL(
        "CREATE TABLE CZYXXB (XM TEXT, SJ TEXT, MM TEXT, SFQY INTEGER);"
        "CREATE TABLE DWDJXX (DJXH TEXT PRIMARY KEY, DWMC TEXT, ZT INTEGER);"
        "CREATE TABLE TZGG (ID INTEGER PRIMARY KEY AUTOINCREMENT, BT TEXT, YD INTEGER DEFAULT 0)");
  }

  std::string DatabaseFile() {
    std::string file;
    db_->GetDatabaseFile(file);
    return file;
  }

  // An empty result still counts as a successful open, so callers look at Eof or the record count
  // to learn whether there are rows.
  rtl::ComPtr<IDataSet> Query(const std::string& sql, const SqlParams& params = {}) {
    rtl::ComPtr<IDataSet> dataSet;
    EXPECT_TRUE(db_->OpenQueryParams(sql, params, dataSet));
    return dataSet;
  }

  // FieldByName throws on an unknown name, so a misspelt column ends the test here and no null
  // field is passed on.
  static rtl::ComPtr<IField> FieldOf(IDataSet& dataSet, const std::string& name) {
    rtl::ComPtr<IFields> fields;
    dataSet.GetFields(fields);
    rtl::ComPtr<IField> field;
    fields->FieldByName(name, field);
    return field;
  }

  static std::string Text(IDataSet& dataSet, const std::string& name) {
    std::string text;
    FieldOf(dataSet, name)->AsString(text);
    return text;
  }

  HostFolder folder_;
  // Needs folder_'s settings, so it comes after folder_. Destruction runs the other way: the
  // connection is released first, then the platform, and the folder last.
  rtl::ComPtr<PlatformManager> platform_ = rtl::MakeCom<PlatformManager>(folder_.Config());
  rtl::ComPtr<IDBMechanism> db_;
};

TEST_F(DBMechanismTest, TheCompanyFileIsEncryptedWithTheConfiguredKey) {
  db_->ExecSQLParams("INSERT INTO CZYXXB (XM, SJ) VALUES (?, ?)", {"张三", "13800138000"});
  std::string file = DatabaseFile();
  EXPECT_EQ(file, folder_.Path("AppModules/MIREX/Data/Data_" + folder_.Config().djxh + ".db"));
  platform_->CloseConnections();

  // Plain SQLite cannot read it.
  auto plain = RunCommand("sqlite3 " + ShellQuote(file) + " 'SELECT count(*) FROM sqlite_master'");
  EXPECT_TRUE(testing::ShellReadNothing(plain)) << plain.output;
  // SQLCipher with the key from the settings can.
  auto keyed = RunCommand("printf %s " +
                          ShellQuote("PRAGMA key='" + folder_.Config().databaseKey + "'; SELECT XM FROM CZYXXB;") +
                          " | sqlcipher " + ShellQuote(file));
  EXPECT_EQ(keyed.exitCode, 0) << keyed.output;
  EXPECT_NE(keyed.output.find("张三"), std::string::npos) << keyed.output;
}

TEST_F(DBMechanismTest, AnotherKeyCannotOpenTheFile) {
  db_->ExecSQL("INSERT INTO CZYXXB (XM) VALUES ('x')");
  auto intruder = rtl::MakeCom<DBMechanism>("Other", DatabaseFile(), "not-the-key");
  try {
    // Creating the object does not touch the file; the key is first tried here. SQLCipher accepts
    // a wrong key when it is set and fails at the first read, so Connect has to read something to
    // notice it.
    intruder->Connect();
    FAIL() << "opened with a wrong key";
  } catch (const EDatabaseError& error) {
    EXPECT_THAT(error.what(), rtl::testing::OursThenAReason("Failed to open database \"" + DatabaseFile() + "\" : "));
  }
}

TEST_F(DBMechanismTest, ParametersAreBoundNeverPasted) {
  // Pasted into the statement, the quote would close the literal and the DROP TABLE would run.
  // Bound, it is plain data: the table is still there for the SELECT below, and the text comes
  // back unchanged.
  const std::string hostile = "x'); DROP TABLE CZYXXB; --";
  // Named and positional parameters can be mixed: the 1 fills the "?" and goes to SFQY, while :xm
  // and :sj are matched by name.
  db_->ExecSQLParams("INSERT INTO CZYXXB (XM, SJ, SFQY) VALUES (:xm, :sj, ?)",
                     SqlParams{1}.Set("xm", hostile).Set("sj", "13800138000"));
  auto rows = Query("SELECT XM, SFQY FROM CZYXXB WHERE SJ = ?", {"13800138000"});
  ASSERT_FALSE(rows->Eof());
  EXPECT_EQ(Text(*rows, "XM"), hostile);
  EXPECT_EQ(FieldOf(*rows, "sfqy")->AsInteger(), 1);

  // The number of values has to fit the placeholders exactly, so one too few and one too many are
  // both refused. A text with parameters may also hold just one statement, unlike ExecSQL, which
  // runs the three of SetUp in one call.
  EXPECT_THROW(db_->ExecSQLParams("INSERT INTO CZYXXB (XM, SJ) VALUES (?, ?)", {"only one"}), EDatabaseError);
  EXPECT_THROW(db_->ExecSQLParams("INSERT INTO CZYXXB (XM) VALUES (?)", {"a", "b"}), EDatabaseError);
  EXPECT_THROW(db_->ExecSQLParams("INSERT INTO CZYXXB (XM) VALUES (?); DELETE FROM CZYXXB", {"a"}), EDatabaseError);
  try {
    db_->ExecSQL("SELEC 1");
    FAIL() << "bad SQL ran";
  } catch (const EDatabaseError& error) {
    EXPECT_THAT(error.what(), rtl::testing::OursThenAReason("SQL error in \"SELEC 1\": "));
  }
}

TEST_F(DBMechanismTest, AppendEditPostRoundTripByKey) {
  const std::string djxh = "10114403000046211548";
  const std::string select = "SELECT DJXH, DWMC, ZT FROM DWDJXX WHERE DJXH = ?";
  // The data-access objects' pattern: select the record; append when absent, else edit; set; post.
  auto record = Query(select, {djxh});
  ASSERT_TRUE(record->Eof());
  record->Append();
  FieldOf(*record, "DJXH")->SetString(djxh);
  FieldOf(*record, "DWMC")->SetString("深圳市南山区云帆科技有限公司");
  FieldOf(*record, "ZT")->SetInteger(1);
  record->Post();
  // After Post the data set is back in browsing and stands on the row it has just added, although
  // the query itself had found none.
  EXPECT_EQ(record->GetState(), kBrowsing);
  EXPECT_FALSE(record->Eof());

  record = Query(select, {djxh});
  ASSERT_FALSE(record->Eof());
  EXPECT_EQ(Text(*record, "DWMC"), "深圳市南山区云帆科技有限公司");
  record->Edit();
  FieldOf(*record, "ZT")->SetInteger(3);
  FieldOf(*record, "DWMC")->SetString("云帆科技");
  record->Post();

  record = Query("SELECT DWMC, ZT FROM DWDJXX");
  // Still one record: the edited row was updated in place and not inserted a second time.
  ASSERT_EQ(record->GetRecordCount(), 1);
  EXPECT_EQ(Text(*record, "DWMC"), "云帆科技");
  EXPECT_EQ(FieldOf(*record, "ZT")->AsInteger(), 3);
}

TEST_F(DBMechanismTest, EditWithoutKeyFindsTheRowByItsValues) {
  db_->ExecSQL("INSERT INTO CZYXXB (XM, SJ, SFQY) VALUES ('甲', '1', 0), ('乙', '2', 0), ('丙', '3', 0)");
  // CZYXXB has no declared key and the query selects only part of the row.
  auto rows = Query("SELECT XM, SFQY FROM CZYXXB ORDER BY SJ");
  rows->Next();
  rows->Edit();
  FieldOf(*rows, "SFQY")->SetInteger(1);
  rows->Next();  // posts first
  EXPECT_EQ(Text(*rows, "XM"), "丙");

  // Before the edit SFQY is 0 in all three rows, so a search by that value alone would have
  // changed each of them. XM has to be part of the search for just the second row to be hit.
  auto stored = Query("SELECT XM FROM CZYXXB WHERE SFQY = 1");
  ASSERT_EQ(stored->GetRecordCount(), 1);
  EXPECT_EQ(Text(*stored, "XM"), "乙");
}

TEST_F(DBMechanismTest, AppendedRowsShowTheirGeneratedKeyAndDefaults) {
  auto rows = Query("SELECT ID, BT, YD FROM TZGG");
  rows->Append();
  FieldOf(*rows, "BT")->SetString("关于社保费缴费基数调整的通知");
  rows->Post();
  // ID was never set, so Post has to read the stored row back for the generated key to show up in
  // the data set.
  EXPECT_EQ(FieldOf(*rows, "ID")->AsInteger(), db_->LastInsertRowId());
  // A null field also reads as 0 through AsInteger, so the default is proved only by both checks
  // together.
  EXPECT_FALSE(FieldOf(*rows, "YD")->IsNull());
  EXPECT_EQ(FieldOf(*rows, "YD")->AsInteger(), 0);
}

// The results of one query text share their columns and the statements that write rows back: each
// write still stores what its own row set, follows a column the schema gained, and finds its row by the
// key the table has when it is written.
TEST_F(DBMechanismTest, WritesThroughOneQueryTextFollowWhatWasSetAndTheSchema) {
  // The same text is used for each query on purpose, so that whatever is kept per query text is
  // used again.
  const std::string all = "SELECT * FROM TZGG";
  auto rows = Query(all);
  rows->Append();
  FieldOf(*rows, "BT")->SetString("一");
  rows->Post();
  rows = Query(all);
  rows->Append();
  FieldOf(*rows, "BT")->SetString("二");
  // The first append set BT alone. If its INSERT were reused here, YD would be left out and fall
  // back to its default 0 in place of 5.
  FieldOf(*rows, "YD")->SetInteger(5);
  rows->Post();
  EXPECT_EQ(FieldOf(*rows, "YD")->AsInteger(), 5);

  db_->ExecSQL("ALTER TABLE TZGG ADD COLUMN LY TEXT DEFAULT '税务局'");
  // The star now stands for four columns. Columns remembered from before the ALTER would lack LY,
  // and FieldOf would throw on it.
  rows = Query(all);
  rows->Append();
  FieldOf(*rows, "BT")->SetString("三");
  rows->Post();
  EXPECT_EQ(FieldOf(*rows, "ID")->AsInteger(), 3);
  EXPECT_EQ(Text(*rows, "LY"), "税务局");
  rows->Edit();
  FieldOf(*rows, "LY")->SetString("社保");
  rows->Post();
  auto stored = Query("SELECT BT || ':' || YD || ':' || LY AS R FROM TZGG ORDER BY ID");
  std::vector<std::string> texts;
  for (; !stored->Eof(); stored->Next()) texts.push_back(Text(*stored, "R"));
  EXPECT_EQ(texts, (std::vector<std::string>{"一:0:税务局", "二:5:税务局", "三:0:社保"}));

  // Edited by its key first; then the table is made anew without one and holds the key's value twice.
  const std::string named = "SELECT DJXH, DWMC FROM DWDJXX WHERE DWMC = ?";
  db_->ExecSQL("INSERT INTO DWDJXX (DJXH, DWMC) VALUES ('1', '甲')");
  rows = Query(named, {"甲"});
  rows->Edit();
  FieldOf(*rows, "DWMC")->SetString("乙");
  rows->Post();
  // Both rows now hold '1' in DJXH, which is no longer a key. An update still searching by DJXH
  // would rename both and give "丁,丁"; the expected "乙,丁" shows that just the row that was read is
  // changed.
  db_->ExecSQL(
      "DROP TABLE DWDJXX; CREATE TABLE DWDJXX (DJXH TEXT, DWMC TEXT, ZT INTEGER);"
      "INSERT INTO DWDJXX (DJXH, DWMC) VALUES ('1', '乙'), ('1', '丙')");
  rows = Query(named, {"丙"});
  rows->Edit();
  FieldOf(*rows, "DWMC")->SetString("丁");
  rows->Post();
  stored = Query("SELECT group_concat(DWMC) AS R FROM (SELECT DWMC FROM DWDJXX ORDER BY rowid)");
  EXPECT_EQ(Text(*stored, "R"), "乙,丁");
}

TEST_F(DBMechanismTest, DatasetsThatCannotBeWrittenBackSaySo) {
  db_->ExecSQL("INSERT INTO CZYXXB (XM) VALUES ('甲')");
  // The left join gives a row even though DWDJXX is empty. What is refused is the append, since a
  // row of two tables has no single table to go to.
  auto joined = Query("SELECT a.XM, b.DWMC FROM CZYXXB a LEFT JOIN DWDJXX b ON 1 = 1");
  EXPECT_THROW(joined->Append(), EDatabaseError);

  auto computed = Query("SELECT XM, length(XM) AS L FROM CZYXXB");
  // The row itself may be edited, as XM comes straight from the table; setting the computed L is
  // what throws.
  computed->Edit();
  EXPECT_THROW(FieldOf(*computed, "L")->SetInteger(3), EDatabaseError);
  computed->Cancel();
  EXPECT_THROW(FieldOf(*computed, "XM")->SetString("乙"), EDatabaseError);  // not in edit state
  rtl::ComPtr<IFields> fields;
  computed->GetFields(fields);
  rtl::ComPtr<IField> missing;
  fields->FindField("NOPE", missing);
  EXPECT_FALSE(missing);
  EXPECT_THROW(fields->FieldByName("NOPE", missing), EDatabaseError);
}

TEST_F(DBMechanismTest, RollbackDropsTheTransactionsChangesAndCommitKeepsThem) {
  db_->BeginTransaction();
  EXPECT_TRUE(db_->InTransaction());
  db_->ExecSQLParams("INSERT INTO CZYXXB (XM) VALUES (?)", {"回滚"});
  // A row posted through a data set belongs to the same transaction as ExecSQLParams, so the
  // rollback takes both: the count goes from 2 to 0.
  auto rows = Query("SELECT XM FROM CZYXXB");
  rows->Append();
  FieldOf(*rows, "XM")->SetString("回滚2");
  rows->Post();
  EXPECT_EQ(Query("SELECT XM FROM CZYXXB")->GetRecordCount(), 2);
  db_->RollbackTransaction();
  EXPECT_FALSE(db_->InTransaction());
  EXPECT_EQ(Query("SELECT XM FROM CZYXXB")->GetRecordCount(), 0);

  db_->BeginTransaction();
  // The refused second begin leaves the first transaction open, so the insert and the commit after
  // it still work.
  EXPECT_THROW(db_->BeginTransaction(), EDatabaseError);
  db_->ExecSQLParams("INSERT INTO CZYXXB (XM) VALUES (?)", {"提交"});
  db_->CommitTransaction();
  EXPECT_THROW(db_->CommitTransaction(), EDatabaseError);
  // Closing first makes the query below open the file again, so it reads what was committed to
  // disk.
  platform_->CloseConnections();
  EXPECT_EQ(Text(*Query("SELECT XM FROM CZYXXB"), "XM"), "提交");
}

// A read through the connection goes on while another connection holds a long write, and answers what
// was committed before it. The log files beside the database are the owner's only, whatever the umask, and
// hold no plain text.
TEST_F(DBMechanismTest, AReaderGoesOnWhileAnotherConnectionHoldsALongWrite) {
  const std::string file = DatabaseFile();
  db_->ExecSQLParams("INSERT INTO CZYXXB (XM) VALUES (?)", {"已提交"});
  // SQLite removes the log files when the last connection closes, so the writer has to make them
  // anew under the umask set next.
  platform_->CloseConnections();
  // With an umask of 0 the system masks nothing off, so the 0600 checked below cannot be owed to
  // the environment. The umask belongs to the whole process and is put back as soon as the writer
  // has begun.
  const mode_t umaskBefore = ::umask(0);
  auto writer = rtl::MakeCom<DBMechanism>("Writer", file, folder_.Config().databaseKey);
  writer->BeginTransaction();
  ::umask(umaskBefore);
  std::string marker;
  while (marker.size() < 1000) marker += "明文标记";
  // The marker is 12 bytes long and is repeated 84 times, to 1008 bytes, so the open transaction
  // holds about 6 MB.
  for (int row = 0; row < 6000; ++row) writer->ExecSQLParams("INSERT INTO CZYXXB (XM) VALUES (?)", {marker});
  auto count = [&] { return Text(*Query("SELECT count(*) AS N FROM CZYXXB"), "N"); };
  // The reader sees the one row committed before the writer began. After the commit a new query
  // sees 1 + 6000 = 6001.
  EXPECT_EQ(count(), "1");
  for (const char* suffix : {"", "-wal", "-shm"}) {
    struct stat info {};
    ASSERT_EQ(::stat((file + suffix).c_str(), &info), 0) << suffix;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
  }
  writer->CommitTransaction();
  EXPECT_EQ(count(), "6001");
  EXPECT_EQ(rtl::testing::ReadBytes(file + "-wal").find("明文标记"), std::string::npos);
}

TEST_F(DBMechanismTest, FieldConversions) {
  auto rows = Query("SELECT 42 AS I, '17' AS T, 'abc' AS B, 2.5 AS F, NULL AS N, 4294967296 AS BIG");
  EXPECT_EQ(FieldOf(*rows, "I")->AsInteger(), 42);
  EXPECT_EQ(Text(*rows, "I"), "42");
  EXPECT_EQ(FieldOf(*rows, "T")->AsInteger(), 17);
  EXPECT_THROW(FieldOf(*rows, "B")->AsInteger(), rtl::EConvertError);
  EXPECT_EQ(Text(*rows, "F"), "2.5");
  EXPECT_TRUE(FieldOf(*rows, "N")->IsNull());
  EXPECT_EQ(Text(*rows, "N"), "");
  EXPECT_EQ(FieldOf(*rows, "N")->AsInteger(), 0);
  // 4294967296 is 2 to the power of 32, and cutting it to 32 bits would silently give 0, so
  // AsInteger throws and AsInt64 has to be used.
  EXPECT_THROW(FieldOf(*rows, "BIG")->AsInteger(), rtl::EConvertError);
  EXPECT_EQ(FieldOf(*rows, "BIG")->AsInt64(), 4294967296LL);
}

// A name is found whatever its ASCII case, the first column of that name winning.
TEST_F(DBMechanismTest, FieldsAreFoundByNameWhateverTheirCase) {
  // Ab and AB differ only in case. Asking for "AB" gives 1 from the first column, not 3 from the
  // one spelt exactly so.
  auto rows = Query("SELECT 1 AS Ab, 2 AS cd, 3 AS AB");
  for (const char* name : {"AB", "ab", "Ab", "aB"}) EXPECT_EQ(FieldOf(*rows, name)->AsInteger(), 1) << name;
  for (const char* name : {"CD", "cd", "Cd"}) EXPECT_EQ(FieldOf(*rows, name)->AsInteger(), 2) << name;
}

TEST_F(DBMechanismTest, AnEmptyResultIsAtItsEndAtOnce) {
  auto rows = Query("SELECT XM FROM CZYXXB");
  EXPECT_TRUE(rows->Eof());
  EXPECT_TRUE(rows->Bof());
  EXPECT_EQ(rows->GetRecNo(), 0);
  // There is no current row to edit. Append, in contrast, does work on an empty result.
  EXPECT_THROW(rows->Edit(), EDatabaseError);
}

}  // namespace
}  // namespace host
