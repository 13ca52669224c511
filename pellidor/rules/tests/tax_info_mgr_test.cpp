// The rule-file page: the twelve rules with the dictionary service's two times, and "更新" with the
// renewal of the local data that depends on the rule files.

#include "pellidor/rules/tax_info_mgr_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include <nlohmann/json.hpp>

#include "host/contribution_info_intf.h"
#include "host/dictionary_service.h"
#include "host/employee_service.h"
#include "host/hdsb_dao_intf.h"
#include "host/payment_dao_intf.h"
#include "pellidor/shell/tests/portal_test_host.h"
#include "rtl/tests/test_files.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/layout/layout_library.h"

namespace pellidor {
namespace {

// What the page asked of the services, with the progress position at each call.
std::vector<std::string>& RuleCalls() {
  // One list serves all the fakes, so the order of calls across different services can be compared
  // as a whole. It outlives a test, which is why the fixture's constructor clears it.
  static std::vector<std::string> calls;
  return calls;
}

// Reads the shared host's progress view at the moment of the call: a renewal of "hdsb" made while
// the bar stands at 40 is recorded as "hdsb@40".
std::string AtPosition(const std::string& call) {
  return call + "@" + std::to_string(testing::ThePortalTestHost().ui->Progress()->GetPosition());
}

// The dictionary's rule files: the update answers as scripted; the times as set.
class ScriptedRuleFiles : public host::DictionaryService {
public:
  // Only the update and the two times are scripted; everything else is the real service reading
  // the dictionary folder of the source tree.
  ScriptedRuleFiles() : host::DictionaryService(M7_SOURCE_DIR "/resources/dict") {}
  int32_t UpdateRuleFiles(const std::string& djxh, host::IProgressView* progress, int32_t share, int32_t flag,
                          const host::RuleFileCallback& callback) override {
    // Recorded before the raise, so a failing update still leaves its entry. The words "progress"
    // and "callback" appear only when those arguments were given.
    RuleCalls().push_back(AtPosition("update " + djxh + " " + std::to_string(share) + " " + std::to_string(flag) +
                                     (progress != nullptr ? " progress" : "") + (callback ? " callback" : "")));
    if (raises) throw std::runtime_error("rule files unreachable");
    return answer;
  }
  void GetLastUpdateTime(std::string& time) override { time = last; }
  void GetLatestUpdateTime(std::string& time) override { time = latest; }

  int32_t answer = 1;
  bool raises = false;
  std::string last = "2026-11-28 09:15:32";
  std::string latest = "2026-12-10 16:40:05";
};

// The three stores differ only in their interface, so the recording of RefreshLocal sits here
// once. It answers true, so a renewal that fails is not played through.
template <class Intf>
class RecordingLocalStore : public rtl::InterfacedObject<Intf> {
public:
  explicit RecordingLocalStore(std::string name) : name_(std::move(name)) {}
  bool RefreshLocal() override {
    RuleCalls().push_back(AtPosition(name_));
    return true;
  }

protected:
  std::string name_;
};

class RecordingHdsbDao : public RecordingLocalStore<host::IHdsbDAO> {
public:
  RecordingHdsbDao() : RecordingLocalStore("hdsb") {}
  void GetErrorText(std::string& text) override { text.clear(); }
  // The detail queries are not the rules' business.
  int32_t CountSbmx(const nlohmann::json&) override { return 0; }
  bool QuerySbmx(const nlohmann::json&, nlohmann::json&, int32_t, int32_t) override { return false; }
  bool OpenSbmxCursor(const nlohmann::json&, rtl::ComPtr<host::IPkqcList>&, int32_t, int32_t) override {
    return false;
  }
  int32_t QuerySbmxHzl(const nlohmann::json&, nlohmann::json&) override { return -1; }
  bool QueryUndownloadedSbjl(nlohmann::json&) override { return false; }
};

class RecordingPaymentDao : public RecordingLocalStore<host::IPaymentDAO> {
public:
  RecordingPaymentDao() : RecordingLocalStore("payment") {}
  void GetErrorText(std::string& text) override { text.clear(); }
};

class RecordingContributions : public RecordingLocalStore<host::IContributionInfoService> {
public:
  RecordingContributions() : RecordingLocalStore("contribution") {}
  bool SaveUnitInsuranceInfo(const nlohmann::ordered_json&, std::string&) override { return false; }
  bool SaveProjectInsuranceInfo(const nlohmann::ordered_json&, std::string&) override { return false; }
  bool PrepareInsuranceInfo(host::IProgressView*, std::string&) override { return false; }
};

class RecordingEmployees : public host::EmployeeService {
public:
  // The number is part of the entry, so a test sees which company's employees were asked for.
  bool RefreshCompanyData(const std::string& djxh) override {
    RuleCalls().push_back(AtPosition("employees " + djxh));
    return true;
  }
};

// The services, put into the host's library once for the program (the accessors keep what they find).
struct RuleServices {
  // Put overwrites the library entry of the same interface and name, so the dictionary and
  // employee fakes displace the ones the host's constructor filed. This has to happen before an
  // accessor first asks, since it keeps the service it found.
  RuleServices() {
    testing::PortalTestHost& host = testing::ThePortalTestHost();
    host.Put<host::IDictionaryService>(dictionary.Get());
    host.Put<host::IEmployeeService>(employees.Get());
    host.Put<host::IHdsbDAO>(hdsb.Get());
    host.Put<host::IPaymentDAO>(payments.Get());
    host.Put<host::IContributionInfoService>(contributions.Get());
    // The tests expect this number in the "update" and "employees" entries.
    host.company->company.DJXH = "10114403000046211548";
  }
  rtl::ComPtr<ScriptedRuleFiles> dictionary = rtl::MakeCom<ScriptedRuleFiles>();
  rtl::ComPtr<RecordingEmployees> employees = rtl::MakeCom<RecordingEmployees>();
  rtl::ComPtr<RecordingHdsbDao> hdsb = rtl::MakeCom<RecordingHdsbDao>();
  rtl::ComPtr<RecordingPaymentDao> payments = rtl::MakeCom<RecordingPaymentDao>();
  rtl::ComPtr<RecordingContributions> contributions = rtl::MakeCom<RecordingContributions>();
};

RuleServices& TheRuleServices() {
  static auto* services = new RuleServices();  // outlives the accessors that cached its services
  return *services;
}

class TaxInfoMgrTest : public ::testing::Test {
protected:
  // The members below are initialised before this body runs: previousForms already holds the old
  // folder, and the fakes are in the library before a form can ask for them.
  TaxInfoMgrTest() {
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
    RuleCalls().clear();
    host.ui->ClearJournal();
  }
  // The form is freed while the test's layout folder is still set; only then does the earlier
  // folder return for other tests of the program.
  ~TaxInfoMgrTest() override {
    form.reset();
    vcl::LayoutLibrary::Global().SetFolder(previousForms);
  }

  // The new form is created before reset frees the old one, so the two briefly exist together. A
  // test that needs the old form gone first has to call form.reset() itself.
  Tfrm_TaxInfoMgr& Form() {
    form.reset(vcl::Create<Tfrm_TaxInfoMgr>(nullptr));
    return *form;
  }
  // Row 0 is included, so twelve rules give thirteen texts, the column's title first.
  std::vector<std::string> Column(int col) const {
    std::vector<std::string> texts;
    for (int row = 0; row < form->Grid()->RowCount(); ++row) texts.push_back(form->Grid()->Cells(col, row));
    return texts;
  }
  std::vector<std::string> Informed() const {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host.ui->Journal()) texts.push_back(record.text);
    return texts;
  }

  std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  testing::PortalTestHost& host = testing::ThePortalTestHost();
  RuleServices& services = TheRuleServices();
  std::unique_ptr<Tfrm_TaxInfoMgr, vcl::Freer> form;
};

TEST_F(TaxInfoMgrTest, TheTwelveRulesShowTheTwoTimesOfTheDictionary) {
  Tfrm_TaxInfoMgr& page = Form();
  EXPECT_EQ(page.Grid()->FixedRows(), 1);
  EXPECT_EQ(Column(0), (std::vector<std::string>{
                           "项目名称", "标准证照类型关系规则", "参保类型规则", "登记注册类型关系规则",
                           "单位隶属关系规则", "国籍和地区关系规则", "户籍类型关系规则", "行业关系规则",
                           "缴费基数确认时间范围关系规则", "社保经办机构关系规则", "税务机构规则", "险种关系规则",
                           "申报有效期规则"}));
  // Thirteen equal texts, the first then replaced by the title: the times belong to the dictionary
  // as a whole, so each rule shows the same one.
  std::vector<std::string> last(13, "2026-11-28 09:15:32");
  last[0] = "上次更新时间";
  EXPECT_EQ(Column(1), last);
  std::vector<std::string> latest(13, "2026-12-10 16:40:05");
  latest[0] = "最新更新时间";
  EXPECT_EQ(Column(2), latest);
  for (int col = 0; col < 3; ++col) EXPECT_EQ(page.Grid()->ColWidths(col), 180) << col;
  // Nothing is compared here; the picture is written for looking at.
  vcl::RenderToSurface(page).SavePng(std::string(M7_BIN_DIR) + "/tax_info_mgr.png");
}

TEST_F(TaxInfoMgrTest, TheUpdatesAnswerDecidesTheMessageTheRenewalAndTheReload) {
  // An answer of 1 or 0 brings a message and the renewal, -1 only a message. 2 stands outside
  // these three and brings neither.
  struct RuleUpdateCase {
    int32_t answer;
    std::vector<std::string> informed;
    bool renewed;
  };
  const RuleUpdateCase cases[] = {
      {1, {"更新成功！"}, true},
      {0, {"无需更新！"}, true},  // nothing new on the tax side: still renewed and reloaded
      {-1, {"更新失败！"}, false},
      {2, {}, false},
  };
  for (const RuleUpdateCase& c : cases) {
    // A fresh form fills its grid while the last update time is still 2026-11-28 09:15:32. The
    // calls and messages of that start are then dropped, so that only the click is judged.
    Form();
    RuleCalls().clear();
    host.ui->ClearJournal();
    services.dictionary->answer = c.answer;
    // Changed after the grid was filled, so "before" can reach the cell only if the click reloads
    // the grid.
    services.dictionary->last = "before";
    form->btnDownLoadClick(nullptr);
    // The entry shows share 50, flag 1, a progress view and no callback, with the bar still at 0.
    std::vector<std::string> expected{"update 10114403000046211548 50 1 progress@0"};
    if (c.renewed) {
      // No fake moves the bar, so the positions 20, 40, 60 and 80 are the page's own steps, each
      // set before its service is called.
      for (const char* call : {"employees 10114403000046211548@20", "hdsb@40", "payment@60", "contribution@80"}) {
        expected.push_back(call);
      }
    }
    EXPECT_EQ(RuleCalls(), expected) << c.answer;
    EXPECT_EQ(Informed(), c.informed) << c.answer;
    EXPECT_EQ(form->Grid()->Cells(1, 1), c.renewed ? "before" : "2026-11-28 09:15:32") << c.answer;
    EXPECT_EQ(host.ui->Progress()->GetVisible(), 0) << c.answer;
    // The next case's form must start from the old time again, or a reload could not be told from
    // the first fill.
    services.dictionary->last = "2026-11-28 09:15:32";
  }
}

// The exception has to pass through the click handler, yet the progress view must be hidden by
// then and no message shown.
TEST_F(TaxInfoMgrTest, AFailingServiceReachesTheCallerWithTheProgressClosed) {
  Form();
  services.dictionary->raises = true;
  EXPECT_THROW(form->btnDownLoadClick(nullptr), std::runtime_error);
  // The fake is shared by the whole program, so the switch must go back. EXPECT_THROW does not end
  // the test on failure, so this line is reached either way.
  services.dictionary->raises = false;
  EXPECT_EQ(host.ui->Progress()->GetVisible(), 0);
  EXPECT_TRUE(Informed().empty());
}

TEST_F(TaxInfoMgrTest, ColumnWidthsTheUserChangedComeBackNextTime) {
  Form().Grid()->SetColWidths(0, 260);
  form->Grid()->SetColWidths(2, 90);
  // Freed before the next form is made; with Form() alone the second page would be built while the
  // first still existed. Column 1 was not touched and so returns with 180.
  form.reset();
  Tfrm_TaxInfoMgr& again = Form();
  EXPECT_EQ(again.Grid()->ColWidths(0), 260);
  EXPECT_EQ(again.Grid()->ColWidths(1), 180);
  EXPECT_EQ(again.Grid()->ColWidths(2), 90);
}

}  // namespace
}  // namespace pellidor
