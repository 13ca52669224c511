#include "host/sqlite_connection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host_test_support.h"
#include "rtl/tests/test_files.h"

namespace host {
namespace {

using Key = std::vector<std::string>;

class SqliteConnectionTest : public ::testing::Test {
protected:
  SqliteConnectionTest() { testing::CreateEmptyDatabase(folder_.File("company.db")); }
  std::shared_ptr<SqliteConnection> Open() { return SqliteConnection::Open(folder_.File("company.db"), "k3y"); }

  rtl::testing::TempFolder folder_;
};

TEST_F(SqliteConnectionTest, TableKeyAndRowIdAsDeclared) {
  auto db = Open();
  db->Execute(
      "CREATE TABLE plain (a TEXT, b TEXT);"
      "CREATE TABLE pair (a TEXT, b TEXT, c TEXT, PRIMARY KEY (c, a));"
      "CREATE TABLE keyed (k TEXT PRIMARY KEY, v TEXT) WITHOUT ROWID");
  struct Case {
    const char* table;
    Key key;
    bool rowid;
  };
  const Case cases[] = {
      {"plain", {}, true}, {"pair", {"c", "a"}, true}, {"keyed", {"k"}, false}, {"missing", {}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(db->PrimaryKey(c.table), c.key) << c.table;
    EXPECT_EQ(db->HasRowId(c.table), c.rowid) << c.table;
  }
}

// While refused, a statement that would end or mark the open transaction fails before it runs, also one
// whose text was compiled and kept before; the connection's own commit still ends it.
TEST_F(SqliteConnectionTest, RefusedTransactionStatementsFailAndTheOwnCommitStillEndsTheTransaction) {
  auto db = Open();
  db->Execute("CREATE TABLE t (a TEXT)");
  db->Begin();
  db->Commit();  // "COMMIT" is kept compiled now
  db->Begin();
  db->RefuseTransactionStatements(true);
  for (const char* statement : {"COMMIT", "ROLLBACK", "SAVEPOINT s", "ATTACH DATABASE ':memory:' AS x"}) {
    EXPECT_THROW(db->Execute(statement), EDatabaseError) << statement;
    EXPECT_TRUE(db->InTransaction()) << statement;
  }
  db->Execute("INSERT INTO t VALUES ('kept')");
  db->Commit();
  db->RefuseTransactionStatements(false);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(db->Query("SELECT a FROM t").rows.size(), 1u);
}

// The facts are kept between calls; a schema change, here or through another connection, renews them.
TEST_F(SqliteConnectionTest, TableFactsFollowSchemaChanges) {
  auto db = Open();
  db->Execute("CREATE TABLE t (a TEXT, b TEXT)");
  ASSERT_EQ(db->PrimaryKey("t"), Key{});
  ASSERT_TRUE(db->HasRowId("t"));

  db->Execute("DROP TABLE t; CREATE TABLE t (a TEXT, b TEXT PRIMARY KEY) WITHOUT ROWID");
  EXPECT_EQ(db->PrimaryKey("t"), Key{"b"});
  EXPECT_FALSE(db->HasRowId("t"));

  Open()->Execute("DROP TABLE t; CREATE TABLE t (a TEXT, b TEXT, PRIMARY KEY (a, b))");
  EXPECT_EQ(db->PrimaryKey("t"), (Key{"a", "b"}));
  EXPECT_TRUE(db->HasRowId("t"));

  EXPECT_FALSE(db->HasRowId("later"));
  Open()->Execute("CREATE TABLE later (x)");
  EXPECT_TRUE(db->HasRowId("later"));
}

// A missing file is an error and is not made: an empty file would hide that the company was never made
// from its template.
// The results of a kept query share their columns until the engine compiles it again after a schema
// change through another connection; its rows then carry the columns the table has now.
TEST_F(SqliteConnectionTest, AKeptQueryAnswersTheColumnsTheSchemaHasNow) {
  auto db = Open();
  db->Execute("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('x')");
  const std::string all = "SELECT * FROM t";
  const auto first = db->Query(all).columns;
  EXPECT_EQ(db->Query(all).columns, first);

  Open()->Execute("ALTER TABLE t ADD COLUMN b TEXT DEFAULT 'y'");
  QueryResult widened = db->Query(all);
  ASSERT_EQ(widened.columns->Size(), 2u);
  EXPECT_EQ((*widened.columns)[1].name, "b");
  EXPECT_EQ(widened.rows.at(0).at(1).Text(), "y");

  Open()->Execute("DROP TABLE t; CREATE TABLE t (c INTEGER); INSERT INTO t VALUES (7)");
  QueryResult remade = db->Query(all);
  ASSERT_EQ(remade.columns->Size(), 1u);
  EXPECT_EQ((*remade.columns)[0].origin, "c");
  EXPECT_EQ(remade.rows.at(0).at(0).Integer(), 7);
}

TEST_F(SqliteConnectionTest, MissingFileIsAnErrorAndIsNotCreated) {
  std::string missing = folder_.File("Data/Data_1.db");
  try {
    SqliteConnection::Open(missing, "k3y");
    FAIL() << "a missing file was opened";
  } catch (const EDatabaseError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Failed to open database \"" + missing + "\" : the file does not exist or cannot be opened");
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.File("Data")));
  EXPECT_THROW(SqliteConnection::Open(folder_.File("company.db"), ""), EDatabaseError);  // no key, no clear text
}

// Opening while another process writes the file waits for it instead of failing as locked.
TEST_F(SqliteConnectionTest, OpeningWaitsForAnotherProcessWriting) {
  Open()->Execute("CREATE TABLE t (v INTEGER)");
  auto writer = testing::WriteFromAnotherProcess(folder_.File("company.db"), "k3y", "INSERT INTO t VALUES (7);");
  auto db = Open();  // while the writer holds its lock
  EXPECT_EQ(db->Query("SELECT v FROM t").rows, (std::vector<std::vector<SqlValue>>{{7}}));
  EXPECT_EQ(writer->Wait(), 0);
}

}  // namespace
}  // namespace host
