// The connection's kept statements, seen through the connection: every run binds its own values, a
// failed run leaves the statement usable, different texts are different statements, a schema change
// is followed, the number kept is bounded, and closing finalises them all (the file is let go).

#include "host/sqlite_connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "host_test_support.h"
#include "rtl/tests/test_files.h"

namespace host {
namespace {

constexpr char kInsert[] = "INSERT INTO item (name, size) VALUES (?, ?)";

class StatementCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    db_ = SqliteConnection::Open(testing::CreateEmptyDatabase(File()), "cache-test-key");
    db_->Execute("CREATE TABLE item (id INTEGER PRIMARY KEY, name TEXT UNIQUE, size INTEGER)");
  }

  std::string File() const { return folder_.File("cache.db"); }

  // The rows of the query, each as its values joined by "|".
  std::vector<std::string> Rows(const std::string& sql, const SqlParams& params = {}) {
    std::vector<std::string> rows;
    for (const auto& row : db_->Query(sql, params).rows) {
      std::string text;
      for (const SqlValue& value : row) {
        if (!text.empty()) text += "|";
        text += value.IsNull() ? "null"
                : value.GetKind() == SqlValue::Kind::Integer ? std::to_string(value.Integer())
                                                             : value.Text();
      }
      rows.push_back(text);
    }
    return rows;
  }

  std::vector<std::string> ColumnNames(const QueryResult& result) {
    std::vector<std::string> names;
    for (const auto& column : result.columns->Columns()) names.push_back(column.name);
    return names;
  }

  rtl::testing::TempFolder folder_;
  std::shared_ptr<SqliteConnection> db_;
};

TEST_F(StatementCacheTest, OneStatementPerTextAndEveryRunBindsItsOwnValues) {
  size_t before = db_->CachedStatements();
  db_->Begin();
  for (int i = 1; i <= 50; ++i) db_->Execute(kInsert, {"n" + std::to_string(i), i * i});
  db_->Commit();
  // The insert, BEGIN and COMMIT.
  EXPECT_EQ(db_->CachedStatements(), before + 3);
  EXPECT_EQ(Rows("SELECT count(*), sum(size) FROM item"), std::vector<std::string>{"50|42925"});
  EXPECT_EQ(Rows("SELECT name, size FROM item WHERE id IN (1, 50) ORDER BY id"),
            (std::vector<std::string>{"n1|1", "n50|2500"}));

  // Texts that differ only a little are still different statements.
  EXPECT_EQ(Rows("SELECT ? + 1", {41}), std::vector<std::string>{"42"});
  EXPECT_EQ(Rows("SELECT ? + 2", {41}), std::vector<std::string>{"43"});
  EXPECT_EQ(Rows("SELECT ? + 1", {1}), std::vector<std::string>{"2"});
}

TEST_F(StatementCacheTest, AFailedRunLeavesTheStatementReadyForTheNext) {
  db_->Execute(kInsert, {"a", 1});
  EXPECT_THROW(db_->Execute(kInsert, {"a", 2}), EDatabaseError);  // the name is unique
  EXPECT_THROW(db_->Execute(kInsert, {"b"}), EDatabaseError);     // a value is missing
  EXPECT_THROW(db_->Execute(kInsert, {"b", 2, 3}), EDatabaseError);  // one too many
  db_->Execute(kInsert, {"b", 2});

  EXPECT_EQ(Rows("SELECT name, size FROM item ORDER BY id"), (std::vector<std::string>{"a|1", "b|2"}));
  // A statement left running would hold the table; every kept one was reset.
  db_->Execute("DROP TABLE item");
  EXPECT_TRUE(Rows("SELECT name FROM sqlite_master WHERE name = 'item'").empty());
}

TEST_F(StatementCacheTest, AKeptQueryFollowsASchemaChange) {
  db_->Execute(kInsert, {"a", 1});
  const std::string all = "SELECT * FROM item";
  const std::string none = "SELECT * FROM item WHERE 0";
  EXPECT_EQ(ColumnNames(db_->Query(all)), (std::vector<std::string>{"id", "name", "size"}));
  EXPECT_EQ(ColumnNames(db_->Query(none)), (std::vector<std::string>{"id", "name", "size"}));

  db_->Execute("ALTER TABLE item ADD COLUMN colour TEXT DEFAULT 'red'");
  QueryResult widened = db_->Query(all);
  EXPECT_EQ(ColumnNames(widened), (std::vector<std::string>{"id", "name", "size", "colour"}));
  EXPECT_EQ(Rows(all), std::vector<std::string>{"1|a|1|red"});
  EXPECT_EQ(ColumnNames(db_->Query(none)), (std::vector<std::string>{"id", "name", "size", "colour"}));

  // The table made again with other columns; the kept insert no longer fits and says so.
  db_->Execute("DROP TABLE item; CREATE TABLE item (code TEXT)");
  EXPECT_EQ(ColumnNames(db_->Query(all)), std::vector<std::string>{"code"});
  EXPECT_THROW(db_->Execute(kInsert, {"b", 2}), EDatabaseError);
  db_->Execute("DROP TABLE item");
  EXPECT_THROW(db_->Query(all), EDatabaseError);
}

TEST_F(StatementCacheTest, TheNumberKeptIsBoundedAndTextsOfSeveralStatementsAreNotKept) {
  size_t before = db_->CachedStatements();
  db_->Execute("INSERT INTO item (name) VALUES ('a'); INSERT INTO item (name) VALUES ('b')");
  EXPECT_EQ(db_->CachedStatements(), before);
  EXPECT_EQ(Rows("SELECT name FROM item ORDER BY id"), (std::vector<std::string>{"a", "b"}));

  const int texts = static_cast<int>(SqliteConnection::kCachedStatements) + 20;
  for (int i = 0; i < texts; ++i) {
    std::string sql = "SELECT " + std::to_string(i) + " + ?";
    EXPECT_EQ(Rows(sql, {1000}), std::vector<std::string>{std::to_string(1000 + i)}) << sql;
  }
  EXPECT_EQ(db_->CachedStatements(), SqliteConnection::kCachedStatements);
  // An evicted text is compiled again and still runs.
  EXPECT_EQ(Rows("SELECT 0 + ?", {5}), std::vector<std::string>{"5"});
}

// The files the process holds open, as /proc lists them.
std::vector<std::string> OpenFiles() {
  std::vector<std::string> files;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    auto target = std::filesystem::read_symlink(fd.path(), error);
    if (!error) files.push_back(target.string());
  }
  return files;
}

TEST_F(StatementCacheTest, ClosingFinalisesTheKeptStatementsAndLetsTheFileGo) {
  for (int i = 0; i < 5; ++i) db_->Execute(kInsert, {"n" + std::to_string(i), i});
  Rows("SELECT * FROM item");
  ASSERT_GT(db_->CachedStatements(), 1u);
  const std::string file = std::filesystem::canonical(File()).string();
  auto holds = [&] {
    auto files = OpenFiles();
    return std::find(files.begin(), files.end(), file) != files.end();
  };
  ASSERT_TRUE(holds());
  // The engine keeps a handle open while any statement of it is left unfinalised.
  db_.reset();
  EXPECT_FALSE(holds());
}

}  // namespace
}  // namespace host
