/*
 * Drives the platform manager over a prepared host folder and checks its database connections,
 * company facts, settings paths, wait hints, portal users and proxy settings. Fixture tests that
 * need other settings change the folder's configuration before building the manager, while the
 * HostConfigTest cases write a host.ini and go through LoadHostConfig. Results mostly come back
 * through reference parameters, and several checks reuse a variable that already holds a value, so
 * a call that leaves it untouched fails. A connection object fetched once stays usable across
 * SwitchConnection, which changes the file behind it.
 */
#include "host/platform_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/base_funcs.h"
#include "host/company_file.h"
#include "host_test_support.h"
#include "rtl/exception.h"

namespace host {
namespace {

using testing::HostFolder;

class PlatformManagerTest : public ::testing::Test {
protected:
  // Builds a new manager from the configuration as it stands at the call, so a test sets its
  // fields in folder_.Config() first.
  rtl::ComPtr<PlatformManager> Make() { return rtl::MakeCom<PlatformManager>(folder_.Config()); }

  HostFolder folder_;
};

// The comparison is case-sensitive: "M7" selects kMirexConnection, while "m7" falls to
// kVorinConnection just as "M8" does.
TEST_F(PlatformManagerTest, TheConnectionNameFollowsTheSubApplicationCodeExactly) {
  const std::pair<const char*, const char*> cases[] = {
      {"M7", kMirexConnection}, {"m7", kVorinConnection}, {"M8", kVorinConnection}};
  for (const auto& [code, name] : cases) {
    folder_.Config().subAppCode = code;
    folder_.Config().subAppFolders[code] = folder_.Path("sub/");
    auto platform = Make();
    EXPECT_EQ(platform->ConnectionName(), name) << code;
    rtl::ComPtr<IDBMechanism> mechanism;
    platform->GetDBMechanism(name, mechanism);
    EXPECT_TRUE(mechanism) << code;
    // Asks for the connection this code does not serve; for "M7" that is kVorinConnection. The
    // pointer still holds the object from the call before, so the next check also requires the
    // manager to clear it. Wrapping one side in std::string compares the text, not the addresses
    // of two char arrays.
    platform->GetDBMechanism(name == std::string(kMirexConnection) ? kVorinConnection : kMirexConnection, mechanism);
    EXPECT_FALSE(mechanism) << code;
  }
}

TEST_F(PlatformManagerTest, WithoutAPortalCompanyTheSettingsNameTheCompanyAndSubApplication) {
  folder_.Config().subAppCode = "M7";
  folder_.Config().nsrsbh = "91440300MA5FXK7Q2B";
  folder_.Config().nsrmc = "云帆科技";
  auto platform = Make();
  std::string code, nsrsbh, nsrmc;
  platform->GetCurSubAppCode(code);
  platform->GetNsrsbh(nsrsbh);
  platform->GetNsrmc(nsrmc);
  EXPECT_EQ(code, "M7");
  EXPECT_EQ(nsrsbh, "91440300MA5FXK7Q2B");
  EXPECT_EQ(nsrmc, "云帆科技");
}

// Calls go through the IPlatformManager reference, so the two operations are exercised as a holder
// of the interface would reach them.
TEST_F(PlatformManagerTest, BothDatabaseObjectOperationsReachTheSameConnection) {
  auto platform = Make();
  IPlatformManager& manager = *platform;
  rtl::ComPtr<IDBObject> object;
  rtl::ComPtr<IDBMechanism> mechanism;
  manager.GetDBObject(kMirexConnection, object);
  manager.GetDBMechanism(kMirexConnection, mechanism);
  ASSERT_TRUE(object);
  // The object is converted to IDBMechanism before comparing, because pointers to two different
  // interfaces of one object need not be equal.
  auto asMechanism = object.As<IDBMechanism>();
  ASSERT_TRUE(asMechanism);
  EXPECT_EQ(asMechanism, mechanism);
  std::string name;
  object->GetConnectionName(name);
  EXPECT_EQ(name, kMirexConnection);
}

// The connection is fetched once, before the switch, and the same pointer must then report the new
// company's file. A manager that made a new connection object instead would leave earlier holders
// on the old company.
TEST_F(PlatformManagerTest, SwitchingTheCompanyPointsTheConnectionAtItsFile) {
  auto platform = Make();
  rtl::ComPtr<IDBMechanism> db;
  platform->GetDBMechanism(kMirexConnection, db);
  db->ExecSQL("CREATE TABLE T (V TEXT)");
  db->ExecSQLParams("INSERT INTO T VALUES (?)", {"first company"});

  // The file has to exist before it is queried, since a missing company file is an error and is
  // not created on demand. Its name is "Data_", the serial number and ".db".
  testing::CreateEmptyDatabase(folder_.Path("AppModules/MIREX/Data/Data_20224403000000000001.db"));
  platform->SwitchConnection(kMirexConnection, "20224403000000000001");
  std::string file;
  db->GetDatabaseFile(file);
  EXPECT_EQ(file, folder_.Path("AppModules/MIREX/Data/Data_20224403000000000001.db"));
  rtl::ComPtr<IDataSet> tables;
  // Table T was created in the first company's file, so a row here would mean the query still
  // reached that file.
  db->OpenQuery("SELECT name FROM sqlite_master", tables);
  EXPECT_TRUE(tables->Eof());  // a new, empty file

  // An empty serial number is accepted and means no company, unlike an unknown connection name,
  // which throws.
  platform->SwitchConnection(kMirexConnection, "");
  platform->GetDBMechanism(kMirexConnection, db);
  EXPECT_FALSE(db);  // no current company
  EXPECT_THROW(platform->SwitchConnection("NUVKHDMainCon", "1"), rtl::Exception);
}

// A serial number comes from company records and the login: one that could name a file outside the
// Data folder is refused, and the connection stays on the company it had.
TEST_F(PlatformManagerTest, SerialNumbersAreDigitsAndLettersOnly) {
  auto platform = Make();
  rtl::ComPtr<IDBMechanism> db;
  platform->GetDBMechanism(kMirexConnection, db);
  std::string before;
  db->GetDatabaseFile(before);
  // One character over the limit; the exact limit is accepted further down, which pins the
  // boundary from both sides.
  const std::string tooLong(kMaxSerialNumberLength + 1, '7');
  const std::string huge(10000, 'a');
  // Covers both kinds of path separator, dots, a blank, a trailing newline, excessive length and
  // full-width digits, which look like numbers but are multi-byte characters in UTF-8.
  for (const std::string& bad : {std::string(".."), std::string("../../evil"), std::string("..\\..\\evil"),
                                 std::string("1/2"), std::string("a\\b"), std::string("12 3"), std::string("1.2"),
                                 std::string("１２"), std::string("12\n"), tooLong, huge}) {
    EXPECT_THROW(folder_.Config().DatabaseFile(bad), EDatabaseError) << bad;
    try {
      platform->SwitchConnection(kMirexConnection, bad);
      // ADD_FAILURE records the miss and lets the loop go on to the remaining numbers; FAIL would
      // leave the test here.
      ADD_FAILURE() << bad;
    } catch (const EDatabaseError& error) {
      EXPECT_EQ(std::string(error.what()).find(bad), std::string::npos) << bad;  // the refused text is not repeated
    }
    std::string file;
    db->GetDatabaseFile(file);
    EXPECT_EQ(file, before) << bad;
  }
  EXPECT_NO_THROW(folder_.Config().DatabaseFile(std::string(kMaxSerialNumberLength, '7')));
  // The explicit length keeps the trailing NUL in the string. Built from the literal alone it
  // would end at "12", which consists of allowed characters.
  EXPECT_THROW(folder_.Config().DatabaseFile(std::string("12\0", 3)), EDatabaseError);
  EXPECT_THROW(folder_.Config().DatabaseFile(""), EDatabaseError);
  EXPECT_EQ(folder_.Config().DatabaseFile("AbC09"), folder_.Path("AppModules/MIREX/Data/Data_AbC09.db"));
  // Connecting never made a file anywhere for the refused numbers.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path(""))) {
    EXPECT_EQ(entry.path().filename().string().find("evil"), std::string::npos) << entry.path();
  }
}

// A company whose file was never made is a clear error naming its file; nothing is made in its place.
TEST_F(PlatformManagerTest, MissingCompanyFileIsAnErrorAndIsNotCreated) {
  auto platform = Make();
  // Neither the switch nor fetching the connection reports the missing file; the error comes with
  // the first statement, which is why only ExecSQL stands inside the try.
  platform->SwitchConnection(kMirexConnection, "20224403000000000002");
  rtl::ComPtr<IDBMechanism> db;
  platform->GetDBMechanism(kMirexConnection, db);
  std::string file = folder_.Path("AppModules/MIREX/Data/Data_20224403000000000002.db");
  try {
    db->ExecSQL("SELECT 1");
    FAIL() << "a missing company file was opened";
  } catch (const EDatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PlatformManagerTest, FactsOfHostAndCompanyComeFromTheSettings) {
  auto platform = Make();
  IPlatformManager& manager = *platform;
  std::string text;
  manager.GetAreaCode(text);
  EXPECT_EQ(text, "4403");
  manager.GetAppCode(text);
  EXPECT_EQ(text, "M7");
  manager.GetSchemeCode(text);
  EXPECT_EQ(text, "Blue");
  manager.GetProductVersion("M7", text);
  EXPECT_EQ(text, "V1.0.021");
  // An unknown code yields an empty text, not an error. As text still holds "V1.0.021", this also
  // shows that the result is overwritten.
  manager.GetProductVersion("X1", text);
  EXPECT_EQ(text, "");
  manager.GetSubAppVersion("M8", text);
  EXPECT_EQ(text, "V1.0.007");
  manager.GetSubAppFolder("M7", text);
  EXPECT_EQ(text, folder_.Path("AppModules/MIREX/"));
  manager.GetSubAppFolder("X1", text);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(manager.IsOfflineMode());
  EXPECT_FALSE(manager.IsHallEdition());
}

TEST_F(PlatformManagerTest, TheSettingsFileServesTheBaseFunctions) {
  auto platform = Make();
  auto funcs = rtl::MakeCom<BaseFuncs>(folder_.Config());
  std::string file;
  platform->GetSettingsFile("M7", file);
  EXPECT_EQ(file, folder_.Path("AppComs/User/M7.ini"));
  // The path obtained from the manager is handed to BaseFuncs as it is, so the value must survive
  // a write and a read through that same file.
  funcs->WriteSetting(file, "grid", "view_sbfdzxxcx1", "80,120,0");
  std::string value;
  funcs->ReadSetting(file, "grid", "view_sbfdzxxcx1", "", value);
  EXPECT_EQ(value, "80,120,0");
}

TEST_F(PlatformManagerTest, WaitHintAndFunctionCodesAreRecorded) {
  auto platform = Make();
  platform->HideWaitHint();  // hiding with none shown is harmless
  platform->ShowWaitHint("请稍候");
  EXPECT_TRUE(platform->WaitHint().visible);
  EXPECT_EQ(platform->WaitHint().text, "请稍候");
  platform->ShowWaitHint("正在查询...");
  // Two hints were shown but a single hide suffices: showing replaces the current text and does
  // not nest. The shown list keeps both texts in order.
  platform->HideWaitHint();
  WaitHintState hint = platform->WaitHint();
  EXPECT_FALSE(hint.visible);
  EXPECT_EQ(hint.shown, (std::vector<std::string>{"请稍候", "正在查询..."}));

  // The codes arrive as one comma-separated text. State 0 adds both to the disabled set and state
  // 1 takes the first out again, leaving only M7300-01-10-01-00.
  platform->NotifyFunctionCodes("M7300-01-06-12-00,M7300-01-10-01-00", 0);
  platform->NotifyFunctionCodes("M7300-01-06-12-00", 1);
  EXPECT_EQ(platform->DisabledFunctions(), (std::set<std::string>{"M7300-01-10-01-00"}));
}

// Zero means success in these portal calls. The steps build on each other: the user must exist
// before it can be found, and binding needs the id that finding returned.
TEST_F(PlatformManagerTest, PortalUserIsCreatedFoundAndBoundToCompanies) {
  auto platform = Make();
  IPlatformManager& manager = *platform;
  std::string userId, mobile, loginName, displayName, options;
  EXPECT_NE(manager.FindPortalUser(userId, mobile, loginName, displayName, options), 0);

  std::string newId;
  std::string syncOptions = "SyncType=2";
  ASSERT_EQ(manager.CreatePortalUser("18888888888", 0, "超级管理员", "admin", 0, "", newId, syncOptions), 0);
  EXPECT_FALSE(newId.empty());
  // Repeats the user with the login name differing only in case, which must be refused. The
  // refused call gets the same newId, and the later comparison with userId requires it to still
  // hold the first user's id.
  EXPECT_NE(manager.CreatePortalUser("18888888888", 0, "超级管理员", "ADMIN", 0, "", newId, syncOptions), 0);

  ASSERT_EQ(manager.FindPortalUser(userId, mobile, loginName, displayName, options), 0);
  EXPECT_EQ(userId, newId);
  EXPECT_EQ(mobile, "18888888888");
  EXPECT_EQ(displayName, "超级管理员");
  EXPECT_EQ(options, "SyncType=2");

  std::string companyId, again, message;
  EXPECT_EQ(manager.BindPortalCompany(0, userId, "91440300MA5FXK7Q2B", "云帆科技", 0, companyId, message), 0);
  // Binding the same company to the same user again succeeds and gives back the first company id,
  // so a repeated bind is harmless to the caller.
  EXPECT_EQ(manager.BindPortalCompany(0, userId, "91440300MA5FXK7Q2B", "云帆科技", 0, again, message), 0);
  EXPECT_EQ(again, companyId);
  EXPECT_NE(manager.BindPortalCompany(0, "no such user", "91440300MA5FXK7Q2B", "", 0, again, message), 0);
  EXPECT_FALSE(message.empty());
}

TEST_F(PlatformManagerTest, PasswordDigestIsUpperCaseSha256) {
  auto platform = Make();
  std::string digest;
  // printf %s '管理员密码1' | openssl dgst -sha256
  platform->PasswordDigest("管理员密码1", digest);
  // openssl prints the digest in lower case; the manager must return the same 64 hex digits in
  // upper case.
  EXPECT_EQ(digest, "4E3A83A65CA500FC6ED6C9762DC706723386F809CEADA8EFE5BF7C7052EDFBB6");
}

TEST(HostConfigTest, ProxySettingsComeFromTheProxySectionOrAreNone) {
  rtl::testing::TempFolder folder;
  // The sections each load in this test needs; without StoredTextKey, LoadHostConfig throws before
  // the proxy settings matter.
  const std::string base = "[Database]\nKey=k\n[Secrets]\nStoredTextKey=s\n";
  rtl::testing::WriteBytes(folder.File("host.ini"), base);
  auto platform = rtl::MakeCom<PlatformManager>(LoadHostConfig(folder.File("host.ini"), folder.Path()));
  rtl::ComPtr<IProxyParams> params;
  platform->GetProxyParams(0, 0, params);
  EXPECT_FALSE(params);

  rtl::testing::WriteBytes(folder.File("host.ini"), base +
                               "[Proxy]\nFlag=3\nUseProxy=1\nKind=2\nHost=10.0.0.9\nPort=1080\n"
                               "UserName=zhang\nPassword=p@ss\n");
  // A new manager is built from the rewritten file. In it Kind=2 must come out as kProxySocks5.
  platform = rtl::MakeCom<PlatformManager>(LoadHostConfig(folder.File("host.ini"), folder.Path()));
  platform->GetProxyParams(0, 0, params);
  ASSERT_TRUE(params);
  std::string host, user, password;
  params->GetHost(host);
  params->GetUserName(user);
  params->GetPassword(password);
  EXPECT_EQ(params->GetFlag(), 3);
  EXPECT_TRUE(params->GetUseProxy());
  EXPECT_EQ(params->GetKind(), kProxySocks5);
  EXPECT_EQ(params->GetPort(), 1080);
  EXPECT_EQ(host + "|" + user + "|" + password, "10.0.0.9|zhang|p@ss");

  // The host drops its proxy settings: the next request finds none.
  platform->SetProxySettings(std::nullopt);
  // params still holds the earlier settings object, so the null afterwards shows that the request
  // cleared it.
  platform->GetProxyParams(0, 0, params);
  EXPECT_FALSE(params);
}

TEST(HostConfigTest, MissingFileOrKeyIsAClearError) {
  rtl::testing::TempFolder folder;
  EXPECT_THROW(LoadHostConfig(folder.File("host.ini"), folder.Path()), rtl::EFileError);
  rtl::testing::WriteBytes(folder.File("host.ini"), "[Database]\nKey=k\n");
  // The error must name the absent key, so the type of the exception alone is not enough and the
  // text is searched.
  try {
    LoadHostConfig(folder.File("host.ini"), folder.Path());
    FAIL() << "loaded without a stored-text key";
  } catch (const rtl::Exception& error) {
    EXPECT_NE(std::string(error.what()).find("StoredTextKey"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace host
