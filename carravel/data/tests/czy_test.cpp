/*
 * Tests the operator row of a company database through both the data access object and the login
 * service above it. Each test starts on a new company file made current on the shared test host,
 * acts through the objects, then reads the table over a separate connection to see what was really
 * stored. Password tests cover the salted digest, the older unsalted one and its replacement at
 * login. The concurrency tests run a second process and use signals to fix the order of reads and
 * writes, so the race happens the same way on every run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <utility>

#include "carravel/data/czy_dao.h"
#include "carravel/data/czy_service.h"
#include "carravel/data/tests/company_db_fixture.h"
#include "host/tests/host_test_support.h"
#include "host/sqlite_connection.h"
#include "host/sqlite_open.h"
#include "rtl/strings.h"
#include "rtl/tests/child_process.h"
#include "rtl/tests/test_files.h"

namespace {

using carravel::testing::TestHost;
using host::testing::RunCommand;
using host::testing::ShellQuote;
using common::TCzyEntity;
using common::TCzyEntityList;

// SHA-256 of "abc" (FIPS 180-2), upper-case hex as the host's digest writes it.
constexpr char kDigestOfAbc[] = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";

// Python's own PBKDF2 finds the stored digest made from the password (UTF-8 bytes).
bool PythonConfirms(const std::string& stored, const std::string& password) {
  // Splits the stored text at "$" into scheme, rounds, salt and digest, derives the digest again
  // and exits with 0 only when scheme and digest both agree. A text that does not split into four
  // parts raises in Python, which also gives a non-zero exit.
  const char* script =
      "import base64, hashlib, sys\n"
      "scheme, rounds, salt, digest = sys.argv[1].split('$')\n"
      "made = hashlib.pbkdf2_hmac('sha256', sys.argv[2].encode(), base64.b64decode(salt), int(rounds))\n"
      "sys.exit(0 if scheme == 'pbkdf2-sha256' and made == base64.b64decode(digest) else 1)\n";
  // The stored digest contains "$", so it has to be quoted or the shell would expand parts of it.
  auto result = RunCommand("python3 -c " + ShellQuote(script) + " " + ShellQuote(stored) + " " + ShellQuote(password));
  EXPECT_NE(result.exitCode, -1) << result.output;
  return result.exitCode == 0;
}

// The operator object the service reaches, with a pause after the next read in which a test lets
// another process write.
class PausingCzyDao : public carravel::TCzyDaoImpl {
public:
  // Static because the service gets its data access object through the library's maker, so a test
  // has no instance on which to set the hook.
  static inline std::function<void()> afterNextRead;

  bool getData(TCzyEntityList& list, std::string& error) override {
    const bool read = TCzyDaoImpl::getData(list, error);
    // The hook is taken out before it is called, so it fires for one read only, and reads made
    // during or after it pass straight through.
    if (afterNextRead) std::exchange(afterNextRead, nullptr)();
    return read;
  }
};

// Gives each test an empty company database, a maker that hands the service the pausing object,
// and a plain data access object for direct calls. The host itself is shared by the tests, so one
// that breaks or closes connections affects the host's state, not just its own.
class CzyTest : public ::testing::Test {
protected:
  void SetUp() override {
    TestHost& host = TestHost::Instance();
    host.Library().makers[common::ICzyDao::IID.ToString()] = [] {
      return rtl::ComPtr<rtl::IInterface>(static_cast<common::ICzyDao*>(new PausingCzyDao()));
    };
    file_ = host.NewCompany();
    dao_ = rtl::MakeCom<carravel::TCzyDaoImpl>();
  }

  // The rows as the table holds them, read past the objects under test.
  host::QueryResult Rows() {
    // Tests address these columns by position: 1 is the stored digest, 2 and 3 are the two
    // switches.
    return host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey())
        ->Query("SELECT XM, MM, SFQY, SFJZMM FROM CZYXXB ORDER BY rowid");
  }

  std::string StoredDigest() { return Rows().rows.at(0).at(1).Text(); }
  void StoreDigest(const std::string& digest) {
    // There is no WHERE clause, so all rows change, and an empty table stays empty. Tests
    // therefore create the service first, which makes the row.
    TestHost::Instance().Connection()->ExecSQLParams("UPDATE CZYXXB SET MM = ?", {digest});
  }

  std::vector<common::testing::LogLine>& Log() { return TestHost::Instance().Library().debugger->lines; }

  std::string file_;
  rtl::ComPtr<common::ICzyDao> dao_;
};

TEST_F(CzyTest, ServiceMakesTheOperatorRowOnAFreshDatabase) {
  ASSERT_TRUE(Rows().rows.empty());
  auto service = rtl::MakeCom<carravel::TCzyServiceImpl>();
  host::QueryResult rows = Rows();
  ASSERT_EQ(rows.rows.size(), 1u);
  // The new row holds empty texts and both switches off.
  EXPECT_EQ(rows.rows[0], (std::vector<host::SqlValue>{"", "", 0, 0}));
  EXPECT_FALSE(service->IsLoginPwdEnabled());
  EXPECT_FALSE(service->IsPwdRemembered());
  ASSERT_NE(service->GetDataVO(), nullptr);
  EXPECT_EQ(service->GetDataVO(), service->GetDataVO());
  // A second service finds the row and adds none.
  rtl::MakeCom<carravel::TCzyServiceImpl>();
  EXPECT_EQ(Rows().rows.size(), 1u);
}

TEST_F(CzyTest, OperatorRoundTripsThroughTheDataAccessObject) {
  TCzyEntity entity{"0755-1234", "会计", "深圳市南山区", "D1", true, false, "13800000000", "张三"};
  // Starts with old text to show that a successful call clears the message.
  std::string error = "stale";
  ASSERT_TRUE(dao_->addOrUpdateData(entity, error));
  EXPECT_EQ(error, "");
  // Starts with one element: a read that appended instead of replacing would give a size of 2.
  TCzyEntityList list{TCzyEntity{}};
  ASSERT_TRUE(dao_->getData(list, error));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], entity);
  // A second write changes that row in place.
  entity.sfqy = false;
  // Both switches flip, from true/false to false/true, so a switch left unwritten would show up in
  // the comparison.
  entity.sfjzmm = true;
  entity.xm = "李四";
  ASSERT_TRUE(dao_->addOrUpdateData(entity, error));
  ASSERT_TRUE(dao_->getData(list, error));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], entity);
}

TEST_F(CzyTest, PasswordIsKeptAsASaltedSlowDigestOnly) {
  auto service = rtl::MakeCom<carravel::TCzyServiceImpl>();
  ASSERT_TRUE(service->SetLoginPwd("管理员密码1"));
  const std::string stored = StoredDigest();
  // 22 base64 characters plus "==" hold a 16-byte salt, and 43 plus "=" hold the 32 bytes of a
  // SHA-256 result.
  EXPECT_TRUE(std::regex_match(stored, std::regex(R"(pbkdf2-sha256\$600000\$[A-Za-z0-9+/]{22}==\$[A-Za-z0-9+/]{43}=)")))
      << stored;
  // Python derives the digest independently, so an error shared by the service's own storing and
  // checking would still be noticed.
  EXPECT_TRUE(PythonConfirms(stored, "管理员密码1"));
  EXPECT_TRUE(service->CheckLoginPwd("管理员密码1"));
  EXPECT_FALSE(service->CheckLoginPwd("管理员密码2"));
  EXPECT_FALSE(service->CheckLoginPwd(""));
  // Each digest has its own salt.
  ASSERT_TRUE(service->SetLoginPwd("管理员密码1"));
  EXPECT_NE(StoredDigest(), stored);
  // The empty password stores the empty text, which no digest equals.
  ASSERT_TRUE(service->SetLoginPwd(""));
  EXPECT_EQ(StoredDigest(), "");
  EXPECT_FALSE(service->CheckLoginPwd(""));
}

TEST_F(CzyTest, DigestsOfPublishedVectorsAreCheckedAndDamagedOnesRefused) {
  auto service = rtl::MakeCom<carravel::TCzyServiceImpl>();
  // PBKDF2-HMAC-SHA256 vectors of RFC 7914 section 11 (first 32 bytes).
  const std::pair<const char*, const char*> vectors[] = {
      {"pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", "passwd"},
      {"pbkdf2-sha256$80000$TmFDbA==$TdzY9guYviGDDO5e8icB+WQaRBjQTAQUrv8Ih2s0q1Y=", "Password"},
  };
  // The round count is taken from the stored text, so 1 and 80000 both work. A good login leaves
  // these digests as they are, although new passwords are stored with 600000 rounds.
  for (const auto& [digest, password] : vectors) {
    StoreDigest(digest);
    EXPECT_TRUE(service->CheckLoginPwd(password)) << digest;
    EXPECT_FALSE(service->CheckLoginPwd(std::string(password) + "x")) << digest;
    EXPECT_EQ(StoredDigest(), digest);
  }
  // Variants of the first vector: zero rounds, rounds that are no number, a huge round count, a
  // digest one byte short, an empty salt, an extra field and another scheme name.
  const char* damaged[] = {
      "pbkdf2-sha256$0$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
      "pbkdf2-sha256$x1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
      "pbkdf2-sha256$99999999$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
      "pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrA==",
      "pbkdf2-sha256$1$$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
      "pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=$",
      "pbkdf2-sha1$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
  };
  for (const char* digest : damaged) {
    StoreDigest(digest);
    // "passwd" is the password that matches the undamaged vector, so the refusal comes from the
    // damage and not from a wrong password.
    EXPECT_FALSE(service->CheckLoginPwd("passwd")) << digest;
    EXPECT_EQ(StoredDigest(), digest);
  }
}

TEST_F(CzyTest, AnOlderUnsaltedDigestIsReplacedAtTheNextGoodLogin) {
  auto service = rtl::MakeCom<carravel::TCzyServiceImpl>();
  // The platform manager's digest, stored in lower case: letter case does not matter.
  StoreDigest(rtl::LowerCase(kDigestOfAbc));
  EXPECT_FALSE(service->CheckLoginPwd("abd"));
  // A failed login must not replace the digest; the upgrade needs a password that has just been
  // confirmed.
  EXPECT_EQ(StoredDigest(), rtl::LowerCase(kDigestOfAbc));
  EXPECT_TRUE(service->CheckLoginPwd("abc"));
  const std::string upgraded = StoredDigest();
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(upgraded.rfind("pbkdf2-sha256$600000$", 0), 0u) << upgraded;
  EXPECT_TRUE(PythonConfirms(upgraded, "abc"));
  EXPECT_TRUE(service->CheckLoginPwd("abc"));
  EXPECT_FALSE(service->CheckLoginPwd("abd"));
  // Once upgraded, the digest stays the same: a further good login does not salt it anew.
  EXPECT_EQ(StoredDigest(), upgraded);
}

// Another process changes the operator between this process's read of the row and its write: the
// write changes only its own column, and the upgrade of an older digest only the digest it checked.
TEST_F(CzyTest, AChangeKeepsWhatAnotherProcessWroteSinceTheRead) {
  using Operation = std::function<bool(common::ICzyService&)>;
  // One race: "here" runs in this process and is paused after its read, "there" runs in the other
  // process during that pause. The remaining fields are the switch values the row must end with
  // and the password that must then be accepted.
  struct Case {
    const char* name;
    Operation here;
    Operation there;
    int64_t enabled, remembered;
    const char* works;
  };
  // In "enable", this process reads the row with the digest of "abc", the other stores a new
  // password, then this one writes its switch. The row must end as 1, 0 with the new password
  // valid; writing back the whole row would restore "abc". In "upgrade", the digest has changed
  // since it was checked, so the upgrade must leave it alone while the login still succeeds.
  const Case cases[] = {
      {"upgrade", [](auto& s) { return s.CheckLoginPwd("abc"); }, [](auto& s) { return s.SetLoginPwd("乙密码"); }, 0, 0, "乙密码"},
      {"enable", [](auto& s) { s.SetLoginPwdEnabled(true); return true; }, [](auto& s) { return s.SetLoginPwd("乙密码"); }, 1, 0, "乙密码"},
      {"remember", [](auto& s) { s.SetPwdRemembered(true); return true; }, [](auto& s) { return s.SetLoginPwd("乙密码"); }, 0, 1, "乙密码"},
      {"password", [](auto& s) { return s.SetLoginPwd("甲密码"); }, [](auto& s) { s.SetLoginPwdEnabled(true); return true; }, 1, 0, "甲密码"},
  };
  auto service = rtl::MakeCom<carravel::TCzyServiceImpl>();
  for (const Case& test : cases) {
    // Puts the row back to the older digest with both switches off, so that the cases do not
    // depend on each other and "upgrade" has something to replace.
    TestHost::Instance().Connection()->ExecSQLParams("UPDATE CZYXXB SET MM = ?, SFQY = 0, SFJZMM = 0", {kDigestOfAbc});
    TestHost::Instance().Platform().CloseConnections();  // each process opens its own
    rtl::testing::ProcessSignal start, done;
    // Started before the hook is set below, so the reads in the other process do not pause.
    rtl::testing::ChildProcess other([&] {
      if (!start.Await()) return false;
      const bool changed = test.there(*rtl::MakeCom<carravel::TCzyServiceImpl>());
      done.Raise();
      return changed;
    });
    // Runs between this process's read and its write: it lets the other process go and waits until
    // that one has finished its change.
    PausingCzyDao::afterNextRead = [&] {
      start.Raise();
      EXPECT_TRUE(done.Await()) << test.name;
    };
    EXPECT_TRUE(test.here(*service)) << test.name;
    EXPECT_FALSE(PausingCzyDao::afterNextRead) << test.name;  // the pause came
    // The child exits with 0 when its function returned true, that is, when its own change
    // succeeded.
    EXPECT_EQ(other.Wait(), 0) << test.name;
    const std::vector<host::SqlValue> row = Rows().rows.at(0);
    EXPECT_EQ(row.at(2), host::SqlValue(test.enabled)) << test.name;
    EXPECT_EQ(row.at(3), host::SqlValue(test.remembered)) << test.name;
    EXPECT_TRUE(service->CheckLoginPwd(test.works)) << test.name;
    // In every case one of the two processes has set a new password, so the old one must fail.
    EXPECT_FALSE(service->CheckLoginPwd("abc")) << test.name;
  }
}

TEST_F(CzyTest, SwitchesChangeOnlyTheFirstRow) {
  TestHost::Instance().Connection()->ExecSQLParams(
      "INSERT INTO CZYXXB (XM, SFQY, SFJZMM) VALUES (?, 0, 0), (?, 0, 0)", {"first", "second"});
  auto service = rtl::MakeCom<carravel::TCzyServiceImpl>();
  // With two rows present the service adds none, and both switches must land on "first" and leave
  // "second" at 0, 0.
  service->SetLoginPwdEnabled(true);
  service->SetPwdRemembered(true);
  EXPECT_TRUE(service->IsLoginPwdEnabled());
  EXPECT_TRUE(service->IsPwdRemembered());
  host::QueryResult rows = Rows();
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(rows.rows[0], (std::vector<host::SqlValue>{"first", "", 1, 1}));
  EXPECT_EQ(rows.rows[1], (std::vector<host::SqlValue>{"second", "", 0, 0}));
}

TEST_F(CzyTest, DamagedDatabaseGivesFalseAndTheMessage) {
  // Closed first, so that the next call opens the overwritten file instead of using a connection
  // to the old one.
  TestHost::Instance().Platform().CloseConnections();
  rtl::testing::WriteBytes(file_, std::string(4096, 'x'));
  Log().clear();
  // Starts with one element, so an empty list afterwards shows that the failed read cleared it.
  TCzyEntityList list{TCzyEntity{}};
  std::string error;
  EXPECT_FALSE(dao_->getData(list, error));
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(error, carravel::testing::NotADatabaseError(file_));
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().back().kind, "Information");
  EXPECT_EQ(Log().back().text, "[异常]TCzyDaoImpl.getData：[" + error + "]");

  EXPECT_FALSE(dao_->addOrUpdateData(TCzyEntity{}, error));
  // The failed write fills in the message and logs it in the same form as the read, under its own
  // method name.
  EXPECT_EQ(Log().back().text, "[异常]TCzyDaoImpl.addOrUpdateData：[" + error + "]");
  // The service's switches answer false and never raise.
  auto service = rtl::MakeCom<carravel::TCzyServiceImpl>();
  EXPECT_FALSE(service->IsLoginPwdEnabled());
  EXPECT_FALSE(service->SetLoginPwd("abc"));
  // The host outlives this test, so its connections are closed again before the next one uses it.
  TestHost::Instance().Platform().CloseConnections();
}

// A switch column that cannot be read makes the read fail: starting the service then writes nothing over
// the operator row it could not read.
TEST_F(CzyTest, UnreadableRowIsNeverOverwritten) {
  TCzyEntity entity{"0755-1234", "会计", "深圳市南山区", kDigestOfAbc, true, true, "13800000000", "张三"};
  std::string error;
  ASSERT_TRUE(dao_->addOrUpdateData(entity, error));
  // The value is far above 2147483647, the largest signed 32-bit integer. It is written over a
  // separate connection because the objects under test offer only true or false.
  host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey())->Execute("UPDATE CZYXXB SET SFJZMM = 99999999999");
  host::QueryResult before = Rows();

  TCzyEntityList list;
  EXPECT_FALSE(dao_->getData(list, error));
  EXPECT_TRUE(list.empty());
  EXPECT_NE(error, "");
  // Starting the service, setting a switch and setting a password are each a chance to write over
  // the row; the comparison of the raw rows below covers all three.
  auto service = rtl::MakeCom<carravel::TCzyServiceImpl>();
  service->SetLoginPwdEnabled(false);
  EXPECT_FALSE(service->SetLoginPwd(""));
  EXPECT_EQ(Rows().rows, before.rows);
}

// Another process stores the operator while this one starts the service on a fresh database: the service
// finds that row and writes nothing over it.
TEST_F(CzyTest, StartingTheServiceKeepsARowAnotherProcessWrote) {
  TestHost::Instance().Platform().CloseConnections();  // each process opens its own
  rtl::testing::ProcessSignal start;
  rtl::testing::ProcessSignal waiting;
  rtl::testing::ChildProcess starter([&] {
    std::string error;
    TCzyEntityList none;
    if (!dao_->getData(none, error) || !start.Await()) return false;  // connected before the start
    // The observer may be called repeatedly during one wait for the lock; the flag makes it raise
    // the signal only the first time.
    host::SetLockWaitObserverForTesting([&, told = false]() mutable {
      if (!std::exchange(told, true)) waiting.Raise();
    });
    rtl::MakeCom<carravel::TCzyServiceImpl>();
    return true;
  });
  auto writer = host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey());
  writer->Execute("BEGIN IMMEDIATE");  // others may read, none may write
  start.Raise();
  // The row is inserted only once the service is waiting for the lock. Inserted earlier, it might
  // be found by the service's first read, and the race would not be tested.
  ASSERT_TRUE(waiting.Await()) << "the service never waited for the writer";
  writer->Execute("INSERT INTO CZYXXB (XM, MM, SFQY, SFJZMM) VALUES ('张三', ?, 1, 0)", {kDigestOfAbc});
  writer->Commit();
  EXPECT_EQ(starter.Wait(), 0);
  // One row with the writer's values: the service neither added its empty row nor changed this
  // one.
  EXPECT_EQ(Rows().rows, (std::vector<std::vector<host::SqlValue>>{{"张三", kDigestOfAbc, 1, 0}}));
}

TEST_F(CzyTest, LockedDatabaseGivesFalseAndTheMessage) {
  // Stores an empty operator first, so there is a row to compare with later. The message goes to a
  // temporary string that lives until the end of the statement.
  ASSERT_TRUE(dao_->addOrUpdateData(TCzyEntity{}, *std::make_unique<std::string>()));
  auto other = host::SqliteConnection::Open(file_, carravel::CompanyDatabaseKey());
  other->Execute("BEGIN IMMEDIATE");  // another writer holds the file
  std::string error;
  TCzyEntity entity;
  entity.xm = "blocked";
  EXPECT_FALSE(dao_->addOrUpdateData(entity, error));
  EXPECT_EQ(error, "SQL error: " + carravel::testing::EngineReason(SQLITE_BUSY));
  // Releases the lock without having changed anything, so the read below shows just what the
  // blocked call left behind: the empty name from the first store, not "blocked".
  other->Rollback();
  TCzyEntityList list;
  ASSERT_TRUE(dao_->getData(list, error));
  EXPECT_EQ(list.at(0).xm, "");
}

TEST_F(CzyTest, NoCurrentCompanyGivesFalseAndTheMessage) {
  // An empty company leaves the host without a connection, and the message names the one belonging
  // to sub-application M7, which the test host sets as current.
  TestHost::Instance().MakeCurrent("");
  TCzyEntityList list;
  std::string error;
  EXPECT_FALSE(dao_->getData(list, error));
  EXPECT_EQ(error, "No database connection named MIREXMainCon");
}

}  // namespace
