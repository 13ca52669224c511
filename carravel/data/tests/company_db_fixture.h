#pragma once
// Test support: one host for the whole test program (the accessors keep the host's services for the
// life of the process), with its platform manager and base functions published through a service
// library, and fresh company databases made from the built template with the plug-in's key.

#include <string>

#include "carravel/data/company_database.h"
#include "carravel/data/db_connection.h"
#include "carravel/data/sqlcipher_api.h"
#include "common/tests/fake_service_library.h"
#include "host/host_services.h"
#include "host/host_state.h"
#include "host/tests/host_test_support.h"

namespace carravel::testing {

inline std::string TemplateFile() { return std::string(M7_BIN_DIR) + "/" + kTemplateDatabaseFile; }

// SQLCipher's own words for a result code (SQLITE_NOTADB: no database of the key; SQLITE_BUSY: another
// writer holds the file): a failure's kind is checked by its code, never by how one version words it.
inline std::string EngineReason(int code) { return sqlite3_errstr(code); }

// What opening a company file that is no database of the key reports.
inline std::string NotADatabaseError(const std::string& file) {
  return "Failed to open database \"" + file + "\" : " + EngineReason(SQLITE_NOTADB);
}

class TestHost {
public:
  static TestHost& Instance() {
    static TestHost* host = new TestHost();  // lives to the end: cached services point into it
    return *host;
  }

  common::testing::FakeServiceLibrary& Library() { return *library_.Get(); }
  host::PlatformManager& Platform() { return *services_.platform.Get(); }
  host::HostConfig& Config() { return folder_.Config(); }

  // A new company database, made current on the host's connection; answers its file.
  std::string NewCompany(std::string* djxhOut = nullptr) {
    std::string djxh = "1011440300" + std::to_string(++companies_);
    std::string file = Config().DatabaseFile(djxh);
    CreateCompanyDatabase(TemplateFile(), file, CompanyDatabaseKey());
    MakeCurrent(djxh);
    if (djxhOut != nullptr) *djxhOut = djxh;
    return file;
  }
  void MakeCurrent(const std::string& djxh) { Platform().SwitchConnection(host::kMirexConnection, djxh); }
  rtl::ComPtr<host::IDBMechanism> Connection() { return GetMainConnection(); }

private:
  TestHost() : library_(rtl::MakeCom<common::testing::FakeServiceLibrary>()), published_(library_) {
    host::HostState::Instance().SetCurSubAppCode("M7");
    services_ = host::RegisterHostServices(
        [this](const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance) {
          library_->NamedRegister(iid, name, instance);
        },
        folder_.Config());
  }

  host::testing::HostFolder folder_;
  rtl::ComPtr<common::testing::FakeServiceLibrary> library_;
  common::testing::PublishedLibrary published_;
  host::HostServices services_;
  int companies_ = 0;
};

}  // namespace carravel::testing
