// The start-up progress as it runs at a company switch, against the scripted outside components.

#include "pellidor/progress/sys_init_form.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "controls/brel_panel.h"
#include "pellidor/shell/tests/portal_test_host.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/timer.h"
#include "vcl/layout/layout_library.h"
#include "vcl/testing/test_driver.h"

namespace pellidor {
namespace {

constexpr char kProgressDjxh[] = "10114401000046211548";
const char* const kAsyncPolls[] = {"ICompanyService.PollCollectionModes", "ICompanyService.PollUnitFlags",
                                   "IHdsbMgr.PollAssessedTotals", "IPaymentMgr.PollArrearsQuery",
                                   "IHdsbMgr.PollDeductionList"};

// Every operation of the fetch answers success at once, unless a test scripts it otherwise.
nlohmann::json QuietFetch() {
  // Tokens t3 to t7 carry their step's index, and a poll result of 0 finishes the step. Tests load
  // shorter scenarios on top and count on the operations they leave out keeping these answers.
  return rtl::ParseJson(R"({
    "companyService": {
      "PrepareCompany": {}, "ResetForCompany": {},
      "UpdateUnitRegistrations": {"result": true}, "UpdateInsuredRegistrations": {"result": true},
      "UpdatePtqyInsured": {"result": true}, "FetchUnitRecord": {"result": true},
      "GetUnitText": {"out": {"text": ""}}, "GetRegistrationList": {"out": {"list": []}},
      "GetRegistrationListAll": {"out": {"list": []}}, "GetOtherRegistrationList": {"out": {"list": []}},
      "StartCollectionModes": {"out": {"token": "t3"}}, "PollCollectionModes": {"result": 0},
      "StartUnitFlags": {"out": {"token": "t4"}}, "PollUnitFlags": {"result": 0}},
    "hdsbMgr": {
      "ResetForCompany": {},
      "StartAssessedTotals": {"out": {"token": "t5"}}, "PollAssessedTotals": {"result": 0},
      "StartDeductionList": {"out": {"token": "t7"}}, "PollDeductionList": {"result": 0}},
    "paymentMgr": {"StartArrearsQuery": {"out": {"token": "t6"}}, "PollArrearsQuery": {"result": 0}},
    "dwtfglService": {"ResetForCompany": {}},
    "cfcbdjService": {"Prepare": {"result": true}},
    "njfgzIntf": {}
  })");
}

// The host is held by reference and may carry state from an earlier test, so the constructor sets
// the kinds, menus and answers afresh. A test changes them before it calls Run.
class SysInitFormTest : public ::testing::Test {
protected:
  // The layout library is global: its folder is read here, before the body replaces it, and the
  // destructor puts it back.
  SysInitFormTest() : previousForms_(vcl::LayoutLibrary::Global().Folder().string()) {
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
    host_.company->SetDjxh(kProgressDjxh);
    host_.company->SetJfrlx("3");
    host_.menus->enabledFunctions = {"NONFUNCTION002", "NONFUNCTION003", "M7300-01-12-06-00"};
    host_.menus->allowedFunctions = {"NONFUNCTION002", "NONFUNCTION003", "M7300-01-12-06-00"};
    host_.components.LoadScenario(QuietFetch());
    // Calls logged up to here are dropped, so CallsOf counts those of the test alone.
    host_.components.journal->Clear();
  }
  ~SysInitFormTest() override { vcl::LayoutLibrary::Global().SetFolder(previousForms_); }

  // The form prepared and run to its end by its first timer tick, on the virtual clock.
  std::unique_ptr<TFrmSysInit, vcl::Freer> Run() {
    std::unique_ptr<TFrmSysInit, vcl::Freer> form(vcl::Create<TFrmSysInit>(nullptr));
    heightBefore_ = form->Height();
    form->Prepare();
    // The tick is called by hand, so the whole run happens inside this call and its waits are
    // counted on the virtual clock.
    form->tmrExecTimer(form->tmrExec);
    return form;
  }
  rtl::VirtualClock clock_;
  // Must stay declared after clock_: members are destroyed in reverse order, so the scope ends
  // while its clock still exists.
  rtl::ScopedClock scopedClock_{clock_};

  void Script(const char* json) { host_.components.LoadScenario(rtl::ParseJson(json)); }
  size_t CallsOf(const std::string& operation) const { return host_.components.journal->CallsOf(operation).size(); }
  std::vector<int> Weights(const TFrmSysInit& form) const {
    std::vector<int> weights;
    for (const TUpdateItem& step : form.Steps()) weights.push_back(step.weight);
    return weights;
  }

  pellidor::testing::PortalTestHost& host_ = pellidor::testing::ThePortalTestHost();
  std::string previousForms_;
  vcl::driver::TestDriver driver_;
  int heightBefore_ = 0;
};

TEST_F(SysInitFormTest, AllEightStepsSucceedAndTheBarEndsFull) {
  auto form = Run();
  EXPECT_EQ(Weights(*form), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
  for (const TUpdateItem& step : form->Steps()) EXPECT_EQ(step.state, kStepDone) << step.index;
  EXPECT_EQ(form->ResultText(), "");
  EXPECT_EQ(form->OverallValue(), 100);
  EXPECT_EQ(form->Steps()[7].label->Caption(), "8.获取待批扣清册数据");
  EXPECT_EQ(host_.notices->updated, std::vector<std::string>{kProgressDjxh});
  EXPECT_EQ(host_.dictionary->RuleFileUpdateTimes().count(kProgressDjxh), 1u);
}

TEST_F(SysInitFormTest, TheOverallBarFillsValueLessTwoOverNinetyEightOfItsLength) {
  struct Fill {
    double value;
    int pixels;  // of a 196-pixel bar
  };
  // 196 is twice 98, so each percent above 2 adds two pixels: 3 gives 1 x 2 = 2 and 51 gives 49 x
  // 2 = 98. 150 counts as 100.
  for (const Fill& c : {Fill{0, 0}, Fill{1, 0}, Fill{2, 0}, Fill{3, 2}, Fill{51, 98}, Fill{100, 196}, Fill{150, 196}}) {
    EXPECT_EQ(OverallBarFill(c.value, 196), c.pixels) << c.value;
  }
  // As painted: the filled pixels of the bar's middle row.
  std::unique_ptr<TFrmSysInit, vcl::Freer> form(vcl::Create<TFrmSysInit>(nullptr));
  form->Prepare();
  ASSERT_EQ(form->pnlProgress->Width(), 380);
  auto filledPixels = [&] {
    const vcl::Surface picture = vcl::RenderToSurface(*form);
    const vcl::TPoint bar = form->pnlProgress->ClientOrigin();
    const vcl::TPoint origin = form->ClientOrigin();
    int count = 0;
    // The picture covers the whole form, so the bar's place in it is the difference of the two
    // client origins.
    for (int x = 0; x < 380; ++x) count += picture.Pixel(bar.X - origin.X + x, bar.Y - origin.Y + 6) == 16092482 ? 1 : 0;
    return count;
  };
  form->AddStepProgress(8);  // the first of eight steps at 8 %: 1 % overall
  ASSERT_DOUBLE_EQ(form->OverallValue(), 1);
  EXPECT_EQ(filledPixels(), 0);
  // The credit adds to the 8 already there, so the step stands at 100 and the overall value is 100
  // / 8. The fill of 40.7 pixels is cut down to 40, not rounded.
  form->AddStepProgress(92);  // 12.5 % overall: 380 x 10.5 / 98
  EXPECT_EQ(filledPixels(), 40);
}

// Nothing answers: every shown asynchronous step is polled 80 times 1500 ms apart, then fails.
TEST_F(SysInitFormTest, PollsThatNeverAnswerEndAfterEightyPassesOnTheVirtualClock) {
  Script(R"({"companyService": {"PollCollectionModes": {"result": 1}, "PollUnitFlags": {"result": 1}},
             "hdsbMgr": {"PollAssessedTotals": {"result": 1}, "PollDeductionList": {"result": 1}},
             "paymentMgr": {"PollArrearsQuery": {"result": 1}}})");
  auto form = Run();
  for (const char* poll : kAsyncPolls) EXPECT_EQ(CallsOf(poll), 80u) << poll;
  EXPECT_EQ(form->PollPasses(), 80);
  // 80 x 1500 + 300 = 120300 ms: the last pass has its full wait too, and the closing wait follows
  // once.
  EXPECT_EQ(clock_.Elapsed(), 80u * TFrmSysInit::kPollIntervalMs + TFrmSysInit::kClosingWaitMs);
  EXPECT_EQ(form->ResultText(),
            "获取征缴模式失败：\r\n获取单位各类标识失败：\r\n下载单位汇总核定信息失败：\r\n查询欠费信息失败：\r\n"
            "获取待批扣清册数据失败：");
  for (int index = 3; index < TFrmSysInit::kStepCount; ++index) EXPECT_EQ(form->Steps()[index].state, kStepFailed);
}

// Answers other than -1, 0 and 1 leave a step running; at the end they fail it too.
TEST_F(SysInitFormTest, OtherPollAnswersFailTheStepAtTheLastPass) {
  Script(R"({"paymentMgr": {"PollArrearsQuery": {"result": 7, "error": "排队中"}}})");
  auto form = Run();
  EXPECT_EQ(CallsOf("IPaymentMgr.PollArrearsQuery"), 80u);
  EXPECT_EQ(form->Steps()[6].state, kStepFailed);
  EXPECT_EQ(form->ResultText(), "查询欠费信息失败：排队中");
}

TEST_F(SysInitFormTest, FailingPollsAndStartsCarryTheirServicesErrors) {
  // The count of 2 holds the answer back for two polls, so -1 comes on the third and ends that
  // step: three calls, not 80.
  Script(R"({"paymentMgr": {"PollArrearsQuery": {"polls": 2, "result": -1, "error": "欠费服务不可用"}},
             "hdsbMgr": {"StartDeductionList": {"result": false, "error": "清册服务不可用"}}})");
  auto form = Run();
  EXPECT_EQ(CallsOf("IPaymentMgr.PollArrearsQuery"), 3u);
  EXPECT_EQ(CallsOf("IHdsbMgr.PollDeductionList"), 0u);
  // Failures are listed as they happen, not by step number: step 7 fails when it is started,
  // before step 6 gets its third poll.
  EXPECT_EQ(form->ResultText(), "获取待批扣清册数据失败：清册服务不可用\r\n查询欠费信息失败：欠费服务不可用");
  EXPECT_EQ(form->Steps()[5].state, kStepDone);
}

// One list of payer kinds and its outcome: final weights by step index, pixels the form loses,
// fetches in call order, and the registration step's percent, which goes up to its weight x 100.
struct PayerKindCase {
  const char* kinds;
  std::vector<int> weights;
  int lowerBy;
  std::vector<std::string> fetches;
  double registrationPercent;
  friend void PrintTo(const PayerKindCase& c, std::ostream* out) { *out << c.kinds; }
};

class SysInitPayerKindTest : public SysInitFormTest, public ::testing::WithParamInterface<PayerKindCase> {};

TEST_P(SysInitPayerKindTest, KindsSetTheStepsAndTheRegistrationFetches) {
  const PayerKindCase& c = GetParam();
  host_.company->SetJfrlx(c.kinds);
  auto form = Run();
  EXPECT_EQ(Weights(*form), c.weights);
  EXPECT_EQ(heightBefore_ - form->Height(), c.lowerBy);
  std::vector<std::string> fetches;
  for (const auto& call : host_.components.journal->Calls()) {
    // FetchUnitRecord belongs to the registration step too but lacks the Update prefix, so it is
    // matched by its full name.
    if (call.operation.rfind("Update", 0) == 0 || call.operation == "FetchUnitRecord") fetches.push_back(call.operation);
  }
  EXPECT_EQ(fetches, c.fetches);
  EXPECT_EQ(form->Steps()[2].percent, c.registrationPercent);
  // Hidden steps drop out of the total and the others count by weight: for 3,4,C the weights add
  // up to 10 and the percents to 700 + 300, for 4 to 6 and 600.
  EXPECT_EQ(form->OverallValue(), 100);
}

// Each kind adds one to the registration step's weight; FetchUnitRecord comes with kind 3 at no
// extra weight. Without kind 3, steps 3 and 4 are hidden, which takes 2 x 40 pixels off the form.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SysInitPayerKindTest,
    ::testing::Values(
        PayerKindCase{"4", {1, 1, 1, 0, 0, 1, 1, 1}, 80, {"UpdateInsuredRegistrations"}, 100},
        PayerKindCase{"3,4,C",
                      {1, 1, 3, 1, 1, 1, 1, 1},
                      0,
                      {"UpdateUnitRegistrations", "FetchUnitRecord", "UpdateInsuredRegistrations", "UpdatePtqyInsured"},
                      300},
        PayerKindCase{"C", {1, 1, 1, 0, 0, 1, 1, 1}, 80, {"UpdatePtqyInsured"}, 100}));

TEST_F(SysInitFormTest, OnlyTheRegistrationsThatExistAreNamedWhenTheOthersAreMissing) {
  host_.company->SetJfrlx("3,4");
  // The insured fetch still succeeds, so the text names the kind that was found instead of quoting
  // this error. The step fails all the same.
  Script(R"({"companyService": {"UpdateUnitRegistrations": {"result": false, "error": "20001 未查询到有效登记"}}})");
  auto form = Run();
  EXPECT_EQ(form->Steps()[2].state, kStepFailed);
  EXPECT_EQ(form->ResultText(), "当前仅存在灵活就业人员的有效登记");
}

TEST_F(SysInitFormTest, OtherRegistrationErrorsAreReportedAsTheyCame) {
  host_.company->SetJfrlx("3,4");
  // Only the error text differs from the test above. It does not report a missing registration, so
  // it is passed on unchanged.
  Script(R"({"companyService": {"UpdateUnitRegistrations": {"result": false, "error": "网络异常"}}})");
  auto form = Run();
  EXPECT_EQ(form->ResultText(), "网络异常");
}

TEST_F(SysInitFormTest, MenusSwitchedOffOrRefusedForTheRegistrationsStartNothing) {
  host_.menus->enabledFunctions = {"NONFUNCTION003", "M7300-01-12-06-00"};
  host_.menus->allowedFunctions = {"NONFUNCTION003"};
  auto form = Run();
  // NONFUNCTION002 is out of both lists, M7300-01-12-06-00 only out of the allowed one. Steps 5
  // and 7 both end at weight 0, yet the form loses the height of one step, so weight 0 does not
  // imply a lower form.
  EXPECT_EQ(heightBefore_ - form->Height(), 40);
  EXPECT_EQ(Weights(*form), (std::vector<int>{1, 1, 1, 1, 1, 0, 1, 0}));
  EXPECT_EQ(CallsOf("IHdsbMgr.StartAssessedTotals"), 0u);
  EXPECT_EQ(CallsOf("IHdsbMgr.StartDeductionList"), 0u);
  EXPECT_EQ(CallsOf("IPaymentMgr.StartArrearsQuery"), 1u);
  EXPECT_EQ(form->ResultText(), "");
}

}  // namespace
}  // namespace pellidor
