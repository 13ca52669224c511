#pragma once
// Test support for the unit-number dialogs: the host's services of the start-up tests, a company-account
// service whose unit queries and registration fetches the test scripts, the system configuration, and
// Ostrane's layouts from resources/forms.

#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error_info.h"
#include "common/glqr_items.h"
#include "common/intf/dwjfwgldj_intf.h"
#include "common/service_accessors.h"
#include "common/tests/fake_syspzxx.h"
#include "common/tests/unused_kjywr_service.h"
#include "rtl/exception.h"
#include "ostrane/modules/tests/startup_host.h"
#include "vcl/layout/layout_library.h"

namespace ostrane::testing {

class UnitQueryKjywr : public common::testing::UnusedKjywrService {
public:
  struct QueryAnswer {
    bool ran = true;
    nlohmann::json reply = nlohmann::json::object();
    std::string error;
  };

  bool synDwwglcbxxCx(const std::string& djxh, const std::vector<std::string>& dwbhList, nlohmann::json& result,
                      std::string& error) override {
    std::string asked = djxh + ":";
    for (const std::string& number : dwbhList) asked += number + ",";
    queries.push_back(asked);
    if (!queryRaises.empty()) throw rtl::Exception(queryRaises);
    QueryAnswer answer = answers.empty() ? QueryAnswer{false, {}, "no answer scripted"} : answers.front();
    if (!answers.empty()) answers.pop_front();
    result = answer.reply;
    error = answer.error;
    return answer.ran;
  }
  void NewGlqrItem(rtl::ComPtr<common::IGlqrItem>& item) override { item = rtl::MakeCom<common::TGlqrItem>(); }
  void NewGlqrItems(rtl::ComPtr<common::IGlqrItems>& items) override { items = rtl::MakeCom<common::TGlqrItems>(); }
  bool synSzCbdjyTsjfsshqBatch(const std::string& cxlx, common::IGlqrItems* units, int32_t& succeeded,
                               host::IProgressView*) override {
    std::string asked = cxlx + ":";
    for (int32_t i = 0; units && i < units->GetCount(); ++i) {
      rtl::ComPtr<common::IGlqrItem> unit;
      units->GetGlqrItem(i, unit);
      asked += unit->GetDwsbbm() + ",";
    }
    fetches.push_back(asked);
    if (!fetchRaises.empty()) throw rtl::Exception(fetchRaises);
    succeeded = fetched;
    lastError = fetchError;
    return fetchError.empty();
  }
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override {
    error = common::NewErrorInfo();
    error->SetMessage(lastError);
  }
  // The association table: nothing stored; deletions and stores noted.
  void queryGldjsq(const std::string&, const std::string&, rtl::ComPtr<common::IDwjfwgldjDAORIntf>& pack) override {
    pack = nullptr;
  }
  void delGldjsqByDwbh(const std::string& dwbh) override { deletedUnits.push_back(dwbh); }
  bool saveGldjsq(const common::TKjywrEntity&, nlohmann::json& applications, std::string&) override {
    stored.push_back(applications);
    return true;
  }

  std::deque<QueryAnswer> answers;
  std::vector<std::string> queries, fetches;
  int32_t fetched = 0;
  std::string fetchError, lastError;
  std::string queryRaises, fetchRaises;  // texts of the transport's time-outs
  std::vector<std::string> deletedUnits;
  std::vector<nlohmann::json> stored;
};

struct UnitQueryWorld {
  UnitQueryWorld() {
    StartupHost& host = TheStartupHost();
    host.library->instances[{common::IKjywrService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IKjywrService*>(&kjywr));
    host.library->instances[{common::ISyspzxxIntf::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::ISyspzxxIntf*>(&syspzxx));
    // The accessors keep the services they found first: drop an earlier test's, so this world's are found.
    common::ReleaseServiceAccessors();
    host.ui->ClearJournal();
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
  }
  ~UnitQueryWorld() {
    common::ReleaseServiceAccessors();  // no later test is handed this world's services
    vcl::LayoutLibrary::Global().SetFolder(previousForms);
  }

  // The texts of the information boxes shown.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : TheStartupHost().ui->Journal()) {
      if (record.kind == host::MessageKind::Information) texts.push_back(record.text);
    }
    return texts;
  }

  std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  // Fresh for each test, so no script, answer queue or switch outlives it.
  rtl::ComPtr<UnitQueryKjywr> kjywrObject = rtl::MakeCom<UnitQueryKjywr>();
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxxObject = rtl::MakeCom<common::testing::FakeSyspzxx>();
  UnitQueryKjywr& kjywr = *kjywrObject;
  common::testing::FakeSyspzxx& syspzxx = *syspzxxObject;
};

// A unit found by the query: "isOK" true with one data row.
inline nlohmann::json FoundUnit(const std::string& number) {
  return {{"isOK", true}, {"Data", nlohmann::json::array({{{"dwbh", number}, {"sbjbjgMc", "所1"}}})}};
}
inline nlohmann::json RefusedUnit(const std::string& reason) { return {{"isOK", false}, {"Err", reason}}; }

}  // namespace ostrane::testing
