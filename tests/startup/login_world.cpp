/*
 * Builds the start-up world once and puts it back to a known state for each test. The constructor
 * fills a temporary folder with the menu file, the client database and the demo company's file,
 * offers the host's objects to the service library and files a maker for each catalogue class.
 * After that the code under test finds its services through the library, and the tests reach the
 * same objects through the world's members. Reset rewrites the rows, the operator and the fakes,
 * but not the system configuration or the current company, so a test that changes those has to put
 * them back itself.
 */
#include "login_world.h"

#include <nlohmann/json.hpp>

#include "carravel/system/menu_file.h"
#include "carravel/system/tests/config_fixture.h"
#include "host/company_file.h"
#include "rtl/ini_file.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"

namespace startup_test {

namespace {

// The application, resource and sub-application folders are all the one temporary folder. It must
// end in "/", since the settings and temp paths are made by plain concatenation: "/tmp/x/" gives
// "/tmp/x/settings/".
host::HostConfig WorldConfig(const std::string& folder) {
  host::HostConfig config;
  config.appFolder = folder;
  config.resourceFolder = folder;
  config.appCode = "M7";
  config.subAppCode = "M7";
  config.subAppFolders = {{"M7", folder}};
  config.userSettingsFolder = folder + "settings/";
  config.tempFolder = folder + "temp/";
  config.areaCode = "4401";
  config.databaseKey = kDatabaseKey;
  // The key for stored texts comes from the source tree's host.ini; if the entry is absent, it is
  // empty.
  config.storedTextKey =
      rtl::IniFile(std::string(M7_SOURCE_DIR) + "/resources/config/host.ini").ReadString("Secrets", "StoredTextKey", "");
  std::filesystem::create_directories(config.userSettingsFolder);
  std::filesystem::create_directories(config.tempFolder);
  return config;
}

template <class I>
void Offer(common::testing::FakeServiceLibrary& library, const std::string& name, I* instance) {
  library.instances[{I::IID, name}] = rtl::ComPtr<rtl::IInterface>(static_cast<I*>(instance));
}

}  // namespace

// Members are initialised in the order of their declaration, so folder exists before Folder() is
// called here, and config is complete before the platform and the base functions copy it. Moving
// folder below config in the class would break this.
LoginWorld::LoginWorld()
    : config(WorldConfig(Folder())), platform(rtl::MakeCom<LoginPlatform>(config)),
      funcs(rtl::MakeCom<host::BaseFuncs>(config)) {
  host::HostState::Instance().SetCurSubAppCode("M7");
  host::SubAppInfo subApp;
  subApp.code = "M7";
  subApp.folder = Folder();
  host::HostState::Instance().SubApps().Add(subApp);
  vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
  Offer<host::IPlatformManager>(*library, "Default", platform.Get());
  Offer<host::IBaseFuncs>(*library, "Default", funcs.Get());
  Offer<host::IUIService>(*library, "Default", ui.Get());
  Offer<common::INetCommIntf>(*library, "", comm.Get());
  Offer<common::ISysDifferService>(*library, "", differ.Get());
  // The library makes what Carravel's catalogue files under each GUID, as the host does.
  for (const carravel::ServiceRegistration& row : carravel::ServiceCatalogue()) {
    // The lambda keeps only the class pointer, not a reference to row, because it runs long after
    // this loop has ended.
    const rtl::ClassRef* cls = row.serviceClass;
    library->makers[row.iid.ToString()] = [cls] {
      return rtl::ComPtr<rtl::IInterface>(cls->As<rtl::IInterface>()->Create());
    };
  }
  // The system configuration reads the edition's menu file; an empty menu will do.
  carravel::SetMenuTextDecoder(&carravel::testing::FakeMenuDecoder);
  std::filesystem::create_directories(Folder() + "AppComs/Modules");
  rtl::testing::WriteBytes(Folder() + "AppComs/Modules/MIREXAppMnuch.app",
                           std::string(carravel::testing::kPlainMenuMark) + "<MENUS></MENUS>");
  const std::string templateFile = std::string(M7_BIN_DIR) + "/Data_template.db";
  // Both databases are made from the same template and with the key that is also in the
  // configuration. The company file's name is derived from the company's serial number.
  host::CreateClientDatabase(templateFile, host::ClientDatabaseFile(Folder()), kDatabaseKey);
  carravel::CreateCompanyDatabase(templateFile, config.DatabaseFile(kDemoDjxh), kDatabaseKey);
  // The host's operator owns the demo company; its company file is the one above.
  platform->LoadHostCompanies(rtl::ParseJson(std::string(R"({"hostOperators":[{"loginName":"admin",)") +
                                                    R"("displayName":"超级管理员","companies":[{"djxh":")" + kDemoDjxh +
                                                    R"(","nsrsbh":")" + kDemoNsrsbh + R"(","nsrmc":")" + kDemoNsrmc +
                                                    R"("}]}]})"));
}

// Asks for the registered operator service first and makes and registers one on a miss.
// Registering matters: the password Reset sets must be on the same object the login form asks
// later.
rtl::ComPtr<common::ICzyService> LoginWorld::Operators() {
  rtl::ComPtr<rtl::IInterface> made;
  library->Query(common::ICzyService::IID, made);
  if (made == nullptr) {
    library->Create(common::ICzyService::IID.ToString(), common::ICzyService::IID, made);
    library->Register(common::ICzyService::IID, made.Get());
  }
  return made.As<common::ICzyService>();
}

void LoginWorld::Reset(const std::string& password) {
  auto db = Connection();
  // Both tables are emptied before the inserts, so Reset can run any number of times. Afterwards
  // there are two companies, and only the demo one has a unit number.
  db->ExecSQL("delete from KJYWRXXB");
  db->ExecSQL("delete from sb_dwcbjgxxb");
  const std::string insert = "insert into KJYWRXXB (DJXH, KJYWRBM, KJYWRMC, BZ) values (?, ?, ?, ?)";
  db->ExecSQLParams(insert, {kDemoDjxh, kDemoNsrsbh, kDemoNsrmc, "常用"});
  db->ExecSQLParams(insert, {kOtherDjxh, "91440101MA5OTHER01", "广州市另一家公司", ""});
  db->ExecSQLParams("insert into sb_dwcbjgxxb (djxh, dwsbbm) values (?, ?)", {kDemoDjxh, kDemoDwbh});
  auto operators = Operators();
  operators->SetLoginPwd(password);
  operators->SetLoginPwdEnabled(true);
  operators->SetPwdRemembered(false);
  // With no values left, an option reads as an empty string, so a test sets just those it needs.
  differ->values.clear();
  platform->area = "4401";
  platform->appCode = "M7";
  comm->Reset();
  ui->ClearJournal();
}

// Returns the texts of one kind in the order they were shown, so tests can compare whole
// sequences.
std::vector<std::string> LoginWorld::Shown(host::MessageKind kind) const {
  std::vector<std::string> texts;
  for (const host::MessageRecord& record : ui->Journal()) {
    if (record.kind == kind) texts.push_back(record.text);
  }
  return texts;
}

}  // namespace startup_test
