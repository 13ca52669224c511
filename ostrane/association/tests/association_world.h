#pragma once
// Test support for the association dialogs: the start-up tests' host with a sub-application folder of
// the test's own, Ostrane's layouts, a company-account service whose SMS calls, unit queries and
// registration fetches the test scripts, the system configuration, a recorder of what the shell opens and
// answers for the file dialogs.

#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error_info.h"
#include "common/glqr_items.h"
#include "common/tests/fake_syspzxx.h"
#include "common/tests/unused_kjywr_service.h"
#include "ostrane/bootstrap/tests/startup_host.h"
#include "rtl/exception.h"
#include "rtl/tests/test_files.h"
#include "vcl/layout/layout_library.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "win/shell.h"

namespace ostrane::testing {

class AssociationKjywr : public common::testing::UnusedKjywrService {
public:
  struct QueryAnswer {
    bool ran = true;
    nlohmann::json reply = nlohmann::json::object();
    std::string error;
  };

  // Sends and checks SMS codes as the test sets; notes each call.
  bool GetSZCaptcha(const std::string& djxh, const std::string& sjhm, const std::string& nsrsbh,
                    std::string& error, nlohmann::json& reply) override {
    calls.push_back("GetSZCaptcha|" + djxh + "|" + sjhm + "|" + nsrsbh);
    error = sendError;
    reply = sendReply;
    return sendError.empty();
  }
  bool CheckSZCaptcha(const std::string& smsId, const std::string& smsCode, const std::string& ignored,
                      const std::string& djxh, const std::string& nsrsbh, std::string& error) override {
    calls.push_back("CheckSZCaptcha|" + smsId + "|" + smsCode + "|" + ignored + "|" + djxh + "|" + nsrsbh);
    const bool right = smsCode == rightCode;
    error = right ? "" : "验证码错误或失效，请重新获取验证码";
    return right;
  }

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

  // Back to the state of a new service: no calls, nothing scripted.
  void Reset() {
    calls.clear();
    sendReply = {{"smsId", "S-1"}, {"sycs", 5}};
    sendError.clear();
    rightCode = "123456";
    answers.clear();
    queries.clear();
    fetches.clear();
    fetched = 0;
    fetchError.clear();
    lastError.clear();
    queryRaises.clear();
    fetchRaises.clear();
  }

  std::vector<std::string> calls;
  nlohmann::json sendReply = {{"smsId", "S-1"}, {"sycs", 5}};
  std::string sendError;
  std::string rightCode = "123456";

  std::deque<QueryAnswer> answers;
  std::vector<std::string> queries, fetches;
  int32_t fetched = 0;
  std::string fetchError, lastError;
  std::string queryRaises, fetchRaises;  // texts of the transport's time-outs
};

// One service for the program: the plug-in's accessor keeps the first it is handed.
inline AssociationKjywr& TheAssociationKjywr() {
  static auto* kjywr = rtl::MakeCom<AssociationKjywr>().Detach();
  return *kjywr;
}
inline common::testing::FakeSyspzxx& TheAssociationSyspzxx() {
  static auto* syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>().Detach();
  return *syspzxx;
}

struct AssociationWorld {
  AssociationWorld() {
    StartupHost& host = TheStartupHost();
    host.platform->subAppFolder = folder.Path() + "/M7/";
    host.library->instances[{common::IKjywrService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IKjywrService*>(&kjywr));
    kjywr.Reset();
    host.library->instances[{common::ISyspzxxIntf::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::ISyspzxxIntf*>(&syspzxx));
    syspzxx.xtcs.clear();
    host.ui->ClearJournal();
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened.push_back(request.target);
      return true;
    });
  }
  ~AssociationWorld() {
    win::SetShellOpener(nullptr);
    vcl::LayoutLibrary::Global().SetFolder(previousForms);
  }

  std::string SubAppFolder() const { return folder.Path() + "/M7/"; }
  // The texts of the boxes of that kind shown.
  std::vector<std::string> Shown(host::MessageKind kind = host::MessageKind::Information) const {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : TheStartupHost().ui->Journal()) {
      if (record.kind == kind) texts.push_back(record.text);
    }
    return texts;
  }

  rtl::testing::TempFolder folder;
  std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  AssociationKjywr& kjywr = TheAssociationKjywr();
  common::testing::FakeSyspzxx& syspzxx = TheAssociationSyspzxx();
  std::vector<std::string> opened;  // what the shell was asked to open
  vcl::driver::TFileDialogAnswers fileDialogs;
  vcl::driver::TestDriver driver;
};

// A unit found by the query: "isOK" true with one data row.
inline nlohmann::json FoundUnit(const std::string& number) {
  return {{"isOK", true}, {"Data", nlohmann::json::array({{{"dwbh", number}, {"sbjbjgMc", "所1"}}})}};
}
inline nlohmann::json RefusedUnit(const std::string& reason) { return {{"isOK", false}, {"Err", reason}}; }

}  // namespace ostrane::testing
