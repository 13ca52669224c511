// The abnormal-household release: the pending rule, what the unit may do after each load, the choice of
// the registration, the silent fetch at opening, the application with its approver, and a service that
// raises.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_registrations.h"
#include "ole/ole_error.h"
#include "rtl/clock.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/sbf_fzch_jc_view.h"
#include "velquor/employee/select_sbf_fzch_jc_dialog.h"
#include "velquor/employee/fzch_release_rules.h"
#include "velquor/employee/tests/staged_dialog_world.h"

namespace velquor {
namespace {

using nlohmann::json;

TEST(FzchReleaseRulesTest, PendingApplicationsAreThoseNotYetDecided) {
  // An empty spjg is pending only together with a processInsId, while 尚未受理 is pending even without
  // one. 受理 still waits for its decision; 审批通过 and 不予受理 are decisions and end the waiting.
  const std::vector<std::pair<const char*, bool>> cases = {
      {R"({"processInsId": "WS1", "spjg": ""})", true},
      {R"({"processInsId": "", "spjg": ""})", false},
      {R"({"spjg": "尚未受理"})", true},
      {R"({"processInsId": "WS1", "spjg": "尚未审批"})", true},
      {R"({"processInsId": "WS1", "spjg": "受理"})", true},
      {R"({"processInsId": "WS1", "spjg": "审批通过"})", false},
      {R"({"processInsId": "WS1", "spjg": "不予受理"})", false},
  };
  for (const auto& [record, pending] : cases) EXPECT_EQ(ReleasePending(rtl::ParseJson(record)), pending) << record;
}

TEST(FzchReleaseRulesTest, ActionsFollowTheStatusTheRecordsAndTheTwoInputs) {
  const json none = json::array();
  const json decided = rtl::ParseJson(R"([{"processInsId": "WS1", "spjg": "审批通过"}])");
  const json waiting = rtl::ParseJson(R"([{"processInsId": "WS2", "spjg": "尚未审批"}])");
  // The first five fields are the arguments of DecideReleaseActions in their order; the last three
  // are the expected result.
  struct ActionsCase {
    const char* status;
    json records;
    bool messages, noRecordMessage, mayFetchBefore;
    bool maySubmit, mayFetch;
    std::string message;
  };
  // In these rows status 03 rules out an application, and 05 allows one unless a record is still
  // pending. Existing records allow a fetch whatever the status was. Without records, 05 clears
  // may-fetch even if it was true before, while 03 leaves it alone. noRecordMessage takes
  // precedence when there are no records: it yields kNoReleaseWork even with messages off.
  const ActionsCase cases[] = {
      {"03", none, true, true, false, false, false, kNoReleaseWork},
      {"03", none, true, false, false, false, false, kAlreadyReleased},
      {"03", decided, true, false, false, false, true, kAlreadyReleased},
      {"03", decided, false, false, false, false, true, ""},
      {"03", none, false, true, true, false, true, kNoReleaseWork},  // may-fetch keeps its value
      {"03", none, false, false, true, false, true, ""},
      {"05", none, true, true, true, true, false, ""},
      {"05", decided, false, false, false, true, true, ""},
      {"05", waiting, false, false, false, false, true, ""},
      {"", waiting, false, false, false, false, true, ""},
  };
  for (const auto& c : cases) {
    const ReleaseActions actions = DecideReleaseActions(c.status, c.records, c.messages, c.noRecordMessage, c.mayFetchBefore);
    // Several rows share status and records, so the label joins all five inputs to tell which row
    // failed.
    const std::string label = std::string(c.status) + c.records.dump() + std::to_string(c.messages) +
                              std::to_string(c.noRecordMessage) + std::to_string(c.mayFetchBefore);
    EXPECT_EQ(actions.maySubmit, c.maySubmit) << label;
    EXPECT_EQ(actions.mayFetch, c.mayFetch) << label;
    EXPECT_EQ(actions.message, c.message) << label;
  }
}

// The scripted service, raising from the application and the approval fetch while raise is set.
class RaisingDwcbxx : public host::ScriptedDwcbxx {
public:
  using host::ScriptedDwcbxx::ScriptedDwcbxx;
  bool FetchApprovalResults(const json& processInsIds, std::string& message, host::IProgressView* progress) override {
    // Raised before the base class is called, so a raising call leaves no trace in the journal and
    // uses up no scripted reply.
    if (raise) raise();
    return host::ScriptedDwcbxx::FetchApprovalResults(processInsIds, message, progress);
  }
  bool SubmitRelease(const json& application, std::string& message, bool& refresh,
                     host::IProgressView* progress) override {
    if (raise) raise();
    return host::ScriptedDwcbxx::SubmitRelease(application, message, refresh, progress);
  }
  // Empty by default, which lets the calls through to the script. The function has to throw: if it
  // returned, the scripted call would still run.
  std::function<void()> raise;
};

// The view shows jfrztDm 05 as 非正常, the status under which a release can be applied for.
constexpr const char* kAbnormalUnit = R"({"swjgdm": "14403050000", "zgswksMc": "第一税务所", "jfrztDm": "05"})";

class SbfFzchJcTest : public ::testing::Test, public velquor::testing::StagedDialogWorld {
protected:
  // The service has to be filed before Open, because the view starts loading when it is shown. The
  // replies loaded here stay in force for the operations a test does not script itself: the
  // insurance row expected further down comes from this script.
  SbfFzchJcTest() {
    RegisterViewClass(&Tfrm_SbfFzchJC::StaticClass(), ViewId(kSbfFzchJcMenuCode));
    services.library->Register(host::IDwcbxxService::IID, dwcbxx.Get());
    company->SetKjywrbm("91440300MA5F000001");
    company->SetKjywrmc("深圳市示例科技有限公司");
    dwcbxx->Script().Load(rtl::ParseJson(R"({
      "QueryInsuranceInfo": {"out": {"list": [{"sbjbjgdm": "440305000", "dwsbbm": "44030012345"}]}},
      "FetchApprovalResults": {},
      "QueryApprover": {"out": {"approver": {"swryDm": "S01", "gwDm": "G01", "swryjgDm": "J01", "gwxh": "7"}}}})"),
                          "dwcbxxService", {});
  }
  // The view is freed in the destructor's body, while the services and journal of the
  // StagedDialogWorld base still exist; the base is destroyed only afterwards. The pointer is null
  // if a test never got as far as a view.
  ~SbfFzchJcTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  // Loading replaces the replies of the operations named in the text and leaves the others, so a
  // test can change one answer midway.
  void Script(const char* member) { dwcbxx->Script().Load(rtl::ParseJson(member), "dwcbxxService", {}); }
  // A failing ASSERT_NE leaves Open only, not the test that called it.
  void Open() {
    view = testing::MenuView<Tfrm_SbfFzchJC>(kSbfFzchJcMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return journal->CallsOf("IDwcbxxService." + operation);
  }
  // Waits for at least count journalled calls and returns false on a timeout. A test that needs an
  // exact number has to check Calls afterwards.
  bool WaitFor(const std::string& operation, size_t count = 1) {
    return driver.WaitUntil([&] { return Calls(operation).size() >= count; }, 5000);
  }
  // Built from the inherited journal, which exists by then because bases are constructed before
  // members. The constructor's body can therefore already file and script the service.
  rtl::ComPtr<RaisingDwcbxx> dwcbxx = rtl::MakeCom<RaisingDwcbxx>(journal);
  Tfrm_SbfFzchJC* view = nullptr;
};

TEST_F(SbfFzchJcTest, OneRegistrationLoadsAtOnceAndTheSilentFetchFreesTheNextApplication) {
  // The two replies of QueryReleaseRecords are given in turn: the first load finds WS1 waiting,
  // and the reload after the silent fetch finds it decided.
  Script(("{\"QueryUnitRegistrations\": {\"out\": {\"list\": [" + std::string(kAbnormalUnit) + "]}}," +
          R"("QueryReleaseRecords": [{"out": {"list": [{"processInsId": "WS1", "spjg": "尚未审批", "tjsj": "2026-12-01"}]}},
                                     {"out": {"list": [{"processInsId": "WS1", "spjg": "审批通过", "jcjg": "解除成功"}]}}]})")
             .c_str());
  Open();
  // The second query is the reload that follows the silent fetch, so the checks below see the
  // final state and not the first load.
  ASSERT_TRUE(WaitFor("QueryReleaseRecords", 2));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(view->edtJfrSbh->Text(), "91440300MA5F000001");
  EXPECT_EQ(view->edtJfrZt->Text(), "非正常");
  // The script gives the office only as swjgdm; the view adds it as zgswjgDm, the name the
  // application uses.
  EXPECT_EQ(view->Registration()["zgswjgDm"], "14403050000");
  EXPECT_EQ(view->InsuranceGrid()->Cells(2, 1), "44030012345");
  ASSERT_EQ(Calls("FetchApprovalResults").size(), 1u);
  // The fetch is sent the document numbers of the pending records, here WS1 alone.
  EXPECT_EQ(Calls("FetchApprovalResults")[0].arguments[0], rtl::ParseJson(R"(["WS1"])"));
  EXPECT_EQ(view->RecordGrid()->Cells(2, 1), "审批通过");
  // Status 05 with WS1 now decided: nothing waits any more, so a new application is allowed.
  EXPECT_TRUE(view->MaySubmit());
  EXPECT_TRUE(view->btnSubmit->Enabled());
  EXPECT_FALSE(view->btnFetchSp->Enabled());  // only on the records' page
  vcl::RenderToPng(*view, M7_BIN_DIR "/sbf_fzch_jc.png");
  // Switching to the records' page swaps the two buttons: each is enabled only on its own page,
  // even though MaySubmit is still true.
  view->lblJcjlClick(nullptr);
  EXPECT_FALSE(view->btnSubmit->Enabled());
  EXPECT_TRUE(view->btnFetchSp->Enabled());
  driver.Click(*view->btnFetchSp);
  // WS1 is decided, so the click ends with a box and the service is not asked; the one recorded
  // call is the silent fetch.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"没有需要获取审批结果的记录。"});
  EXPECT_EQ(Calls("FetchApprovalResults").size(), 1u);
}

TEST_F(SbfFzchJcTest, ANormalUnitWithoutRecordsIsToldOnceAndCanDoNothing) {
  Script(R"({"QueryUnitRegistrations": {"out": {"list": [{"swjgdm": "14403050000", "jfrztDm": "03"}]}},
             "QueryReleaseRecords": {"out": {"list": []}}})");
  Open();
  ASSERT_TRUE(WaitFor("QueryReleaseRecords"));
  // WaitFor returns as soon as the query is journalled, so pending messages are processed before
  // the boxes are counted. A repeated message would show up here.
  vcl::Application->ProcessMessages();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNoReleaseWork});
  EXPECT_TRUE(Calls("FetchApprovalResults").empty());
  EXPECT_FALSE(view->btnSubmit->Enabled());
  view->lblJcjlClick(nullptr);
  EXPECT_FALSE(view->btnFetchSp->Enabled());
  // Without records the grid is its header line alone, not fixed; with rows the header is fixed.
  EXPECT_EQ(view->RecordGrid()->FixedRows(), 0);
  EXPECT_EQ(view->RecordGrid()->RowCount(), 1);
  EXPECT_EQ(view->RecordGrid()->Cells(1, 0), "文书号");
  EXPECT_EQ(view->InsuranceGrid()->FixedRows(), 1);
  // The header and the one insurance row from the fixture's script.
  EXPECT_EQ(view->InsuranceGrid()->RowCount(), 2);
}

TEST_F(SbfFzchJcTest, TheSilentFetchAsksEvenWithNothingPendingWhenRecordsExist) {
  Script(("{\"QueryUnitRegistrations\": {\"out\": {\"list\": [" + std::string(kAbnormalUnit) + "]}}," +
          R"("QueryReleaseRecords": {"out": {"list": [{"processInsId": "", "spjg": ""}]}}})")
             .c_str());
  Open();
  ASSERT_TRUE(WaitFor("FetchApprovalResults"));
  // An empty processInsId with an empty spjg is not pending, so the list sent is empty, yet the
  // call is made. The button behaves differently: with nothing pending it only shows a box.
  EXPECT_EQ(Calls("FetchApprovalResults")[0].arguments[0], json::array());
  EXPECT_TRUE(view->MaySubmit());  // a record without a document number does not wait
}

TEST_F(SbfFzchJcTest, SeveralRegistrationsAskWhichAndOnlyOneCanBeTicked) {
  Script(R"({"QueryUnitRegistrations": {"out": {"list": [
               {"swjgdm": "14403050000", "zgswksMc": "第一税务所", "jfrztDm": "05"},
               {"swjgdm": "14403060000", "zgswksMc": "第二税务所", "jfrztDm": "07"}]}},
             "QueryReleaseRecords": {"out": {"list": []}}})");
  std::vector<bool> ticks;
  // Set before Open, because the dialog comes up while the view loads. The ticks are copied out
  // here since the dialog's grid cannot be read once it has closed.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<Tfrm_SelectSbfFzchJc&>(form);
    driver.Click(*dialog.btnConfirm);  // nothing chosen: the dialog stays
    dialog.Grid()->SetCheckBoxState(0, 1, true);
    dialog.Grid()->OnCheckBoxClick(dialog.Grid(), 0, 1, true);
    // Ticking row 2 has to clear row 1, which leaves the ticks at false, true.
    dialog.Grid()->SetCheckBoxState(0, 2, true);
    dialog.Grid()->OnCheckBoxClick(dialog.Grid(), 0, 2, true);
    for (int row = 1; row <= 2; ++row) {
      bool state = false;
      dialog.Grid()->GetCheckBoxState(0, row, state);
      ticks.push_back(state);
    }
    EXPECT_EQ(dialog.Grid()->Cells(5, 2), "注销");
    vcl::RenderToPng(dialog, M7_BIN_DIR "/select_sbf_fzch_jc.png");
    driver.Click(*dialog.btnConfirm);
  });
  Open();
  ASSERT_TRUE(WaitFor("QueryReleaseRecords"));
  // The first box comes from the confirmation without a tick; the second confirmation has row 2
  // ticked and closes the dialog.
  EXPECT_EQ(BoxTexts().front(), "请选择记录");
  EXPECT_EQ(ticks, (std::vector<bool>{false, true}));
  EXPECT_EQ(view->Registration()["swjgdm"], "14403060000");
}

TEST_F(SbfFzchJcTest, AnApplicationCarriesTheApproverAndReloadsTheStatus) {
  // Both queries answer in turn. At opening there are no records, so status 05 allows the
  // application; after it the reload finds WS9 with 受理, which is pending and blocks the next one.
  Script(("{\"QueryUnitRegistrations\": [{\"out\": {\"list\": [" + std::string(kAbnormalUnit) + "]}}," +
          R"({"out": {"list": [{"swjgdm": "14403050000", "jfrztDm": "05"}]}}],
             "QueryReleaseRecords": [{"out": {"list": []}}, {"out": {"list": [{"processInsId": "WS9", "spjg": "受理"}]}}],
             "SubmitRelease": {"out": {"message": "提交成功"}}})")
             .c_str());
  Open();
  ASSERT_TRUE(WaitFor("QueryReleaseRecords"));
  ASSERT_TRUE(view->btnSubmit->Enabled());
  driver.Click(*view->btnSubmit);
  ASSERT_EQ(Calls("SubmitRelease").size(), 1u);
  EXPECT_EQ(Calls("QueryApprover")[0].arguments[0],
            rtl::ParseJson(R"({"djxh": "10114403000046211548", "swjgdm": "14403050000"})"));
  // The application joins the approver's four fields to djxh and the office, which is called
  // zgswjgDm here but swjgdm in the approver query.
  EXPECT_EQ(Calls("SubmitRelease")[0].arguments[0],
            rtl::ParseJson(R"({"djxh": "10114403000046211548", "zgswjgDm": "14403050000", "swryDm": "S01", "gwDm": "G01",
                            "swryjgDm": "J01", "gwxh": "7"})"));
  EXPECT_EQ(BoxTexts().back(), "提交成功");
  // One query at opening and one after the application.
  EXPECT_EQ(Calls("QueryUnitRegistrations").size(), 2u);
  EXPECT_FALSE(view->MaySubmit());  // the new application waits
  EXPECT_FALSE(view->btnSubmit->Enabled());

  Script(R"({"QueryApprover": {"result": false, "error": "未找到审批人员"}})");
  // The handler is called directly because the button is disabled by now. The failed approver
  // query shows its error text and ends the attempt before SubmitRelease, whose count stays at
  // one.
  view->btnSubmitClick(nullptr);
  EXPECT_EQ(BoxTexts().back(), "未找到审批人员");
  EXPECT_EQ(Calls("SubmitRelease").size(), 1u);
}

TEST_F(SbfFzchJcTest, AServiceThatRaisesIsLoggedUnderTheHandlersNameAndTheViewGoesOn) {
  // The only reply leaves WS1 waiting after every load, so the fetch button has something to ask
  // for each time.
  Script(("{\"QueryUnitRegistrations\": {\"out\": {\"list\": [" + std::string(kAbnormalUnit) + "]}}," +
          R"("QueryReleaseRecords": {"out": {"list": [{"processInsId": "WS1", "spjg": "尚未审批"}]}}})")
             .c_str());
  Open();
  // The silent fetch has to be over before raise is set, or it would be the call that throws.
  ASSERT_TRUE(WaitFor("FetchApprovalResults"));
  view->lblJcjlClick(nullptr);
  ASSERT_TRUE(view->btnFetchSp->Enabled());
  dwcbxx->raise = [] { throw ole::EOleError("RPC 服务器不可用"); };
  driver.Click(*view->btnFetchSp);
  // An int is no exception class, so this takes the handler's catch-all path, which logs a fixed
  // text instead of a message.
  dwcbxx->raise = [] { throw 42; };
  view->btnSubmitClick(nullptr);
  // The approver query does not raise and is journalled; the exception comes from SubmitRelease
  // after it.
  EXPECT_EQ(Calls("QueryApprover").size(), 1u);
  EXPECT_TRUE(Boxes().empty());  // the user sees nothing of it

  const std::string logged = rtl::testing::ReadBytes(services.library->Log().LogFileFor(rtl::Now()));
  EXPECT_NE(logged.find("[Tfrm_SbfFzchJC.btnFetchSpClick]RPC 服务器不可用"), std::string::npos) << logged;
  EXPECT_NE(logged.find("[Tfrm_SbfFzchJC.btnSubmitClick] unknown exception"), std::string::npos) << logged;
  // The unit's name, its number and its djxh must not reach the log. Each is searched for as UTF-8
  // and as GBK, since a match in one encoding would miss the other.
  for (const std::string personal : {"深圳市示例科技有限公司", "91440300MA5F000001", "10114403000046211548"}) {
    EXPECT_EQ(logged.find(personal), std::string::npos) << personal;
    EXPECT_EQ(logged.find(rtl::Utf8ToGbk(personal)), std::string::npos) << personal;
  }

  // The buttons stay as they were and answer again once the service does.
  dwcbxx->raise = nullptr;
  EXPECT_TRUE(view->btnFetchSp->Enabled());
  driver.Click(*view->btnFetchSp);
  // The only box of the whole test, as neither raising click showed one.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"获取审批结果完成。"});
  EXPECT_EQ(Calls("FetchApprovalResults").size(), 2u);  // the raising call never reached the script
}

}  // namespace
}  // namespace velquor
