/*
 * Runs TDBUpgrade against a real SQLite file in a temporary folder and judges it by what the
 * database holds afterwards. UpgradeDatabaseFile makes the tables and writes the XML; the upgrade
 * statements made by Step insert their own name into upgrade_steps, so Steps() tells which ran and
 * in what order, while StoredVersion() reads the version row past the class under test. Tests that
 * compare log texts call TakeLogTexts once beforehand to drop what was logged earlier.
 */
#include "pellidor/upgrade/db_upgrade.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/db_mechanism.h"
#include "pellidor/shell/tests/portal_test_host.h"
#include "rtl/private_file_builder.h"
#include "rtl/tests/cpu_time.h"
#include "rtl/tests/test_files.h"

namespace pellidor {
namespace {

// A local database with the system-parameter table and a table the upgrade statements fill.
class UpgradeDatabaseFile {
public:
  // An empty storedVersion leaves the version row out altogether, so the upgrader starts from ""
  // and has to append the row.
  explicit UpgradeDatabaseFile(const std::string& storedVersion) {
    rtl::PrivateFileBuilder(folder_.File("Data.db")).Publish();
    connection = rtl::MakeCom<host::DBMechanism>("MIREXMainCon", folder_.File("Data.db"), "upgrade-test-key");
    // The primary key over djxh and key rules out a second version row: an upgrade that appended
    // instead of editing the existing row would fail here.
    connection->ExecSQL("create table sb_xtcsb (djxh text not null, key text not null, value text, primary key (djxh, key))");
    // Without a unique constraint a step that ran twice appears twice in Steps().
    connection->ExecSQL("create table upgrade_steps (step text)");
    if (!storedVersion.empty()) {
      connection->ExecSQLParams("insert into sb_xtcsb values ('global_param', 'DBVersion', ?)", {storedVersion});
    }
  }

  // The stream is a temporary, so the file is flushed and closed before the path is returned. A
  // further call overwrites the same file.
  std::string WriteXml(const std::string& body) const {
    const std::string path = folder_.File("upgrade.xml");
    std::ofstream(path) << body;
    return path;
  }

  std::string StoredVersion() const {
    rtl::ComPtr<host::IDataSet> rows;
    connection->OpenQuery("select value from sb_xtcsb where djxh = 'global_param' and key = 'DBVersion'", rows);
    // A text no test uses as a version, so a missing row can be told from a row with an empty
    // value.
    if (rows->GetRecordCount() == 0) return "(none)";
    rtl::ComPtr<host::IFields> fields;
    rows->GetFields(fields);
    rtl::ComPtr<host::IField> field;
    fields->FieldByName("value", field);
    std::string text;
    field->AsString(text);
    return text;
  }

  std::vector<std::string> Steps() const {
    rtl::ComPtr<host::IDataSet> rows;
    // rowid rises with each insert here, as nothing is deleted, so this is the order in which the
    // steps ran.
    connection->OpenQuery("select step from upgrade_steps order by rowid", rows);
    std::vector<std::string> steps;
    rtl::ComPtr<host::IFields> fields;
    rows->GetFields(fields);
    for (rows->First(); !rows->Eof(); rows->Next()) {
      rtl::ComPtr<host::IField> field;
      fields->FieldByName("step", field);
      std::string text;
      field->AsString(text);
      steps.push_back(text);
    }
    return steps;
  }

  rtl::ComPtr<host::DBMechanism> connection;

private:
  rtl::testing::TempFolder folder_;
};

// The name goes into the SQL literal and the XML unescaped, so it must hold no quote and no markup
// characters.
std::string Step(const std::string& name) { return "<s>insert into upgrade_steps values ('" + name + "')</s>"; }

// One upgrade from a stored version ("" for no row) over the given entries, with the steps
// expected in running order and the version expected afterwards. PrintTo makes a failure show the
// case's name.
struct UpgradeTableCase {
  const char* name;
  const char* stored;
  std::string entries;
  std::vector<std::string> steps;
  const char* storedAfter;
  friend void PrintTo(const UpgradeTableCase& c, std::ostream* out) { *out << c.name; }
};

class UpgradeTableTest : public ::testing::TestWithParam<UpgradeTableCase> {};

// The upgrader's area is 4403 in all the cases, so an entry with another AreaCode is one that must
// be skipped.
TEST_P(UpgradeTableTest, RunsNewerEntriesInVersionOrderAndStoresTheHighest) {
  pellidor::testing::ThePortalTestHost();
  const UpgradeTableCase& c = GetParam();
  UpgradeDatabaseFile database(c.stored);
  TDBUpgrade upgrader(database.connection, "4403");
  ASSERT_TRUE(upgrader.Execute(database.WriteXml("<root>" + c.entries + "</root>"))) << upgrader.LastError();
  EXPECT_EQ(database.Steps(), c.steps);
  EXPECT_EQ(database.StoredVersion(), c.storedAfter);
}

// From 2.0 the entry 1.5 is dropped and 2.1 runs before 2.10, since 1 is below 10. Text order
// would agree there, so NineBeforeTen adds the pair where it would not. An entry for area 3100
// does not run but still gives the stored 1.2. In the empty-statement case 1.5 yields no text,
// leaving 1.1 the highest. An entry without a version leaves the count at zero, so no row is
// written. The names become test names, so they must be unique and hold letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeTableTest,
    ::testing::Values(
        UpgradeTableCase{"NewerOnlyNumericOrder", "2.0",
                         "<u version='1.5'>" + Step("1.5") + "</u><u version='2.10'>" + Step("2.10") +
                             "</u><u version='2.1'>" + Step("2.1") + "</u>",
                         {"2.1", "2.10"}, "2.10"},
        UpgradeTableCase{"NineBeforeTen", "", "<u version='1.10'>" + Step("1.10") + "</u><u version='1.9'>" + Step("1.9") + "</u>",
                         {"1.9", "1.10"}, "1.10"},
        UpgradeTableCase{"OtherAreaSkippedButLastVersionStored", "1.0",
                         "<u version='1.1'>" + Step("1.1") + "</u><u version='1.2' AreaCode='3100'>" + Step("1.2") + "</u>",
                         {"1.1"}, "1.2"},
        UpgradeTableCase{"OwnAreaIgnoringCaseRuns", "1.0", "<u version='1.1' AreaCode='4403'>" + Step("a") + "</u>",
                         {"a"}, "1.1"},
        UpgradeTableCase{"EmptyAndCommentStatementsDropTheEntry", "1.0",
                         "<u version='1.1'>" + Step("1.1") + "</u><u version='1.5'><s></s><!-- no --></u>", {"1.1"}, "1.1"},
        UpgradeTableCase{"EqualVersionsFromLaterToEarlierInDocument", "1.0",
                         "<u version='1.1'>" + Step("first") + "</u><u version='1.1'>" + Step("second") + "</u>",
                         {"second", "first"}, "1.1"},
        UpgradeTableCase{"StatementsOfAnEntryInDocumentOrder", "", "<u version='1'>" + Step("x") + "<!-- c -->" + Step("y") + "</u>",
                         {"x", "y"}, "1"},
        UpgradeTableCase{"EntryWithoutVersionNeverRuns", "", "<u>" + Step("never") + "</u>", {}, "(none)"},
        UpgradeTableCase{"NothingNewerLeavesTheRowAlone", "3.0", "<!-- only a comment --><u version='2.9'>" + Step("old") + "</u>",
                         {}, "3.0"}),
    [](const ::testing::TestParamInfo<UpgradeTableCase>& info) { return std::string(info.param.name); });

// An entry equal to the stored version is the boundary: it is not newer. Comparing the whole log
// also shows that no success or error text was written.
TEST(DbUpgradeTest, UpToDateIsLoggedAndNothingRuns) {
  auto& host = pellidor::testing::ThePortalTestHost();
  UpgradeDatabaseFile database("3.0");
  host.TakeLogTexts();
  TDBUpgrade upgrader(database.connection, "4403");
  EXPECT_TRUE(upgrader.Execute(database.WriteXml("<root><u version='3.0'>" + Step("same") + "</u></root>")));
  EXPECT_EQ(host.TakeLogTexts(), std::vector<std::string>{"数据库已是最新版本，不用升级"});
}

// Starts without a version row, so the version that is logged has just been appended.
TEST(DbUpgradeTest, SuccessLogsTheStoredVersion) {
  auto& host = pellidor::testing::ThePortalTestHost();
  UpgradeDatabaseFile database("");
  host.TakeLogTexts();
  TDBUpgrade upgrader(database.connection, "4403");
  EXPECT_TRUE(upgrader.Execute(database.WriteXml("<root><u version='1.0.1'>" + Step("a") + "</u></root>")));
  EXPECT_EQ(host.TakeLogTexts(), std::vector<std::string>{"数据库升级成功，当前版本号为：1.0.1"});
}

// A refused statement rolls the whole run back: the earlier statements and the version stay as they were.
TEST(DbUpgradeTest, FailingStatementRollsBackAndKeepsTheVersion) {
  auto& host = pellidor::testing::ThePortalTestHost();
  UpgradeDatabaseFile database("1.0");
  host.TakeLogTexts();
  TDBUpgrade upgrader(database.connection, "4403");
  // The first statement succeeds before the second fails on the missing table, so an empty Steps()
  // proves that a rollback took place.
  EXPECT_FALSE(upgrader.Execute(database.WriteXml(
      "<root><u version='1.1'>" + Step("kept?") + "<s>insert into no_such_table values (1)</s></u></root>")));
  EXPECT_EQ(upgrader.LastError(), "数据库升级异常");
  EXPECT_EQ(database.Steps(), std::vector<std::string>{});
  EXPECT_EQ(database.StoredVersion(), "1.0");
  EXPECT_FALSE(database.connection->InTransaction());
  // Searched and not compared whole, because Execute also logs the thrown text, which holds the
  // database's own reason.
  const auto logged = host.TakeLogTexts();
  EXPECT_NE(std::find(logged.begin(), logged.end(), "[TDBUpgrade.Execute]升级语句执行错误。"), logged.end());
}

// A statement that ends, nests or marks the run's transaction, or attaches a database, is refused: it would
// commit steps while the version stays old, or undo steps while the version moves on. Nothing of the run
// stays; a trigger body's BEGIN ... END is no transaction statement.
TEST(DbUpgradeTest, TransactionStatementsInTheFileAreRefusedAndNothingStays) {
  pellidor::testing::ThePortalTestHost();
  // Stops the run after a commit that got through: the steps before it would then stay while the
  // version remained old, which the checks below would show.
  const std::string failing = "<s>insert into no_such_table values (1)</s>";
  // A trace name and the statements of one entry. Cases that end in the failing step would betray
  // a commit by the rows left behind. Those without it could run to the end if nothing were
  // refused, so there the false result of Execute is the telling check.
  const std::pair<const char*, std::string> cases[] = {
      {"commit, then a failing step", Step("a") + "<s>COMMIT</s>" + Step("b") + failing},
      {"commit and begin in one text", Step("a") + "<s>commit; begin</s>" + Step("b") + failing},
      {"end transaction", Step("a") + "<s>END TRANSACTION</s>" + Step("b") + failing},
      {"rollback, then steps", Step("a") + "<s>ROLLBACK</s>" + Step("b")},
      {"savepoint rolled back to", "<s>SAVEPOINT s1</s>" + Step("a") + "<s>ROLLBACK TO s1</s>" + Step("b")},
      {"release of an own savepoint", "<s>SAVEPOINT s1</s>" + Step("a") + "<s>RELEASE s1</s>"},
      {"begin", "<s>BEGIN IMMEDIATE</s>" + Step("a")},
      {"attach", Step("a") + "<s>ATTACH DATABASE ':memory:' AS other</s>"},
  };
  for (const auto& [name, statements] : cases) {
    SCOPED_TRACE(name);
    // A new database for each case, so rows or an open transaction from one cannot colour the
    // next.
    UpgradeDatabaseFile database("1.0");
    TDBUpgrade upgrader(database.connection, "4403");
    EXPECT_FALSE(upgrader.Execute(database.WriteXml("<root><u version='1.1'>" + statements + "</u></root>")));
    EXPECT_EQ(database.Steps(), std::vector<std::string>{});
    EXPECT_EQ(database.StoredVersion(), "1.0");
    EXPECT_FALSE(database.connection->InTransaction());
  }
  // The counterpart that must succeed: begin, end and the semicolon between them belong to the
  // trigger's body, so the statement has to pass whole.
  UpgradeDatabaseFile database("1.0");
  TDBUpgrade upgrader(database.connection, "4403");
  ASSERT_TRUE(upgrader.Execute(database.WriteXml(
      "<root><u version='1.1'><s>create trigger t after insert on upgrade_steps when new.step = 'a' begin "
      "insert into upgrade_steps values ('by trigger'); end</s>" + Step("a") + "</u></root>")))
      << upgrader.LastError();
  // Inserting a fires the trigger after the row is in, so its own row comes second. That row does
  // not meet the trigger's condition, so nothing further follows.
  EXPECT_EQ(database.Steps(), (std::vector<std::string>{"a", "by trigger"}));
  EXPECT_EQ(database.StoredVersion(), "1.1");
}

// An upgrade file of the versions 1.from to 1.to, the newest first.
std::string NewestFirst(int from, int to) {
  std::string body = "<root>";
  for (int version = to; version >= from; --version) {
    // The statement merely has to be text, as these files are parsed and never executed.
    // NewestFirst(1, 2) lists 1.2 and then 1.1.
    body += "<u version='1." + std::to_string(version) + "'><s>select " + std::to_string(version) + "</s></u>";
  }
  return body + "</root>";
}

// The entries are ordered once, not by a scan per entry: a file listed newest first parses in linear time,
// so 20,000 entries cost about what ten files of 2,000 cost (kMostRatio allows for the larger working set),
// where a scan per entry would make them ten times dearer.
TEST(DbUpgradeTest, ALongFileListedNewestFirstParsesQuickly) {
  pellidor::testing::ThePortalTestHost();
  UpgradeDatabaseFile database("");
  constexpr int kEntries = 20000;
  constexpr int kPieceEntries = kEntries / 10;
  double piecesSeconds = 0;
  // Ten pieces of 2,000: from is 1, 2001 and so on up to 18001, and the last piece ends at 20000,
  // so together they hold the same versions as the long file.
  for (int from = 1; from <= kEntries; from += kPieceEntries) {
    const std::string xml = database.WriteXml(NewestFirst(from, from + kPieceEntries - 1));
    // A new object for each piece, because entries_ accumulates: with a shared one, each sort
    // would also cover the earlier pieces.
    TDBUpgrade piece(database.connection, "4403");
    int count = 0;
    // Files are written outside the measured call, so the time is that of reading, parsing and
    // sorting.
    piecesSeconds += rtl::testing::CpuSecondsOf([&] { piece.ParseConfigFile(xml, count); });
    ASSERT_EQ(count, kPieceEntries);
  }
  const std::string xml = database.WriteXml(NewestFirst(1, kEntries));
  TDBUpgrade upgrader(database.connection, "4403");
  int count = 0;
  bool parsed = false;
  const double seconds = rtl::testing::CpuSecondsOf([&] { parsed = upgrader.ParseConfigFile(xml, count); });
  ASSERT_TRUE(parsed);
  // Measured against the pieces and not against a fixed number of seconds, so the speed of the
  // machine cancels out.
  EXPECT_LT(seconds, rtl::testing::kMostRatio * piecesSeconds) << seconds << " s against " << piecesSeconds << " s";
  EXPECT_EQ(count, kEntries);
  ASSERT_EQ(upgrader.Entries().size(), static_cast<size_t>(kEntries));
  EXPECT_EQ(upgrader.Entries().front()->version, "1.1");
  // The last entry also proves numeric order: sorted as text, 1.9999 would come after 1.20000.
  EXPECT_EQ(upgrader.Entries().back()->version, "1." + std::to_string(kEntries));
}

TEST(DbUpgradeTest, BadFilesFailWithTheParserText) {
  pellidor::testing::ThePortalTestHost();
  UpgradeDatabaseFile database("1.0");
  // Plain text, an element left open and an empty file. All fail while parsing, before a
  // transaction begins; the parser's wording differs, so the test asks merely that there is some.
  for (const char* body : {"not xml at all", "<root><u version='2'>", ""}) {
    TDBUpgrade upgrader(database.connection, "4403");
    EXPECT_FALSE(upgrader.Execute(database.WriteXml(body))) << body;
    EXPECT_FALSE(upgrader.LastError().empty()) << body;
    EXPECT_EQ(database.StoredVersion(), "1.0");
  }
}

// A value that looks like SQL is bound, never spliced into the statement.
TEST(DbUpgradeTest, VersionTextWithQuotesIsStoredAsIs) {
  pellidor::testing::ThePortalTestHost();
  UpgradeDatabaseFile database("");
  TDBUpgrade upgrader(database.connection, "4403");
  // Put into the statement as text, the quote would end the literal and the rest would drop the
  // table.
  const std::string version = "9'; drop table sb_xtcsb; --";
  ASSERT_TRUE(upgrader.SetDBVersion(version));
  EXPECT_EQ(database.StoredVersion(), version);
  // The version is read in the constructor, so a second object is needed to see the stored value
  // come back.
  TDBUpgrade reread(database.connection, "4403");
  EXPECT_EQ(reread.CurrentVersion(), version);
}

}  // namespace
}  // namespace pellidor
