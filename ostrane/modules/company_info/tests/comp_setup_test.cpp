// The company information view: every field from the current company, the listed-company flag, and the
// refresh's success, refusal and failure as the user sees them.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/tests/fake_kjywr_info.h"
#include "common/tests/unused_kjywr_service.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "ostrane/modules/tests/startup_host.h"
#include "ostrane/modules/company_info/comp_setup_dialog.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_library.h"

// Declared by hand to call the export as the host does. C linkage does not encode the parameters,
// so the linker will not notice if this drifts from the definition.
extern "C" void showCompSetup(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                              intptr_t);

namespace ostrane::testing {
namespace {

constexpr char kCompSetupDjxh[] = "10114403000046211548";
constexpr char kCompSetupNsrsbh[] = "91440300MA5FXK7Q2B";

// SFSSGS is left at its default, which is why the view is expected to show "否" for this record.
common::TKjywrEntity DemoCompanyRecord() {
  common::TKjywrEntity company;
  company.DJXH = kCompSetupDjxh;
  company.KJYWRBM = kCompSetupNsrsbh;
  company.KJYWRMC = "深圳市南山区云帆科技有限公司";
  company.ZGSWJGMC = "国家税务总局深圳市南山区税务局";
  company.ZGSWSKFJMC = "第一税务所";
  company.CWFZR = "林晓敏";
  company.FRDB = "陈立";
  company.HYMC = "应用软件开发";
  company.DJZCLXMC = "私营有限责任公司";
  company.LXDZ = "深圳市南山区科技园一路1号";
  company.YZBM = "518057";
  company.LXDH = "0755-86000001";
  company.DZXX = "service@yunfan-tech.cn";
  return company;
}

// The refresh answers as the test sets; a refresh that succeeds stores `refreshed`.
class CompSetupKjywr : public common::testing::UnusedKjywrService {
public:
  // The call is recorded before any outcome is chosen, so refused and failing refreshes are
  // counted too. An exception takes precedence over a refusal, and only the success path touches
  // `stored`.
  bool syncCompanyInfo(const std::string& djxh, const std::string& nsrsbh, std::string& error) override {
    calls.push_back(djxh + "|" + nsrsbh);
    if (raises) throw std::runtime_error("连接中断");
    if (!refusal.empty()) {
      error = refusal;
      return false;
    }
    stored = {refreshed};
    return true;
  }
  // Returns everything stored and ignores the filters, so picking the record by its key is left to
  // the code that asks.
  bool getData(common::TKjywrEntityList& list, std::string&, const std::string&, const std::string&,
               const std::string&) override {
    list = stored;
    return true;
  }

  // The fake is shared by all tests in the process, so calls, outcomes and records must be cleared
  // before each one.
  void Reset() {
    calls.clear();
    refusal.clear();
    raises = false;
    refreshed = common::TKjywrEntity();
    stored.clear();
  }

  std::vector<std::string> calls;
  std::string refusal;
  bool raises = false;
  common::TKjywrEntity refreshed;
  common::TKjywrEntityList stored;
};

// Detach gives up the smart pointer's reference without releasing it, so the object is never
// freed. The host library keeps pointers to it between tests, which a fake owned by the fixture
// could leave dangling.
CompSetupKjywr& TheCompSetupKjywr() {
  static auto* service = rtl::MakeCom<CompSetupKjywr>().Detach();
  return *service;
}
common::testing::FakeKjywrInfo& TheCompSetupCompany() {
  static auto* company = rtl::MakeCom<common::testing::FakeKjywrInfo>().Detach();
  return *company;
}

// Puts both fakes behind the host's interface lookup and gives each test a fresh parent form.
// Tests set up the fakes first and then call ShownForm, because the view reads the company while
// it is being shown.
class CompSetupTest : public ::testing::Test {
protected:
  void SetUp() override {
    StartupHost& host = TheStartupHost();
    // Registered by interface id, so the view's ordinary service accessors reach the fakes without
    // any change to the code under test.
    host.library->instances[{common::IKjywrService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IKjywrService*>(&kjywr));
    host.library->instances[{common::IKjywrInfo::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IKjywrInfo*>(&company));
    host.ui->ClearJournal();
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
    kjywr.Reset();
    company.company = DemoCompanyRecord();
  }
  void TearDown() override { vcl::LayoutLibrary::Global().SetFolder(previousForms); }

  // Each call creates another view, owned by the parent. Show triggers FormShow, so the edits are
  // already filled on return.
  TfrmCompSetup& ShownForm() {
    form = vcl::Create<TfrmCompSetup>(&parent);
    form->SetParent(&parent);
    form->Show();
    return *form;
  }

  std::vector<std::string> Informed() const {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : TheStartupHost().ui->Journal()) texts.push_back(record.text);
    return texts;
  }

  // Initialised when the fixture is constructed, before SetUp changes the global layout folder, so
  // TearDown can put the earlier one back.
  std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  CompSetupKjywr& kjywr = TheCompSetupKjywr();
  common::testing::FakeKjywrInfo& company = TheCompSetupCompany();
  // Must be declared before `parent`, which binds to the form it owns. Freeing this form also
  // frees the views created under it, hence the plain `form` pointer.
  std::unique_ptr<vcl::TForm, vcl::Freer> host{vcl::Create<vcl::TForm>(nullptr)};
  vcl::TForm& parent = *host;
  TfrmCompSetup* form = nullptr;
};

TEST_F(CompSetupTest, EveryEditShowsItsFieldOfTheCurrentCompanyReadOnly) {
  TfrmCompSetup& view = ShownForm();
  const std::vector<std::pair<controls::TNuvEdit*, std::string>> expected = {
      {view.edtKJYWRBM, kCompSetupNsrsbh},
      {view.edtKJYWRMC, "深圳市南山区云帆科技有限公司"},
      {view.edtZGSWJG, "国家税务总局深圳市南山区税务局"},
      {view.edtZGSWSKFJMC, "第一税务所"},
      {view.edtCWFZR, "林晓敏"},
      {view.edtFDDBR, "陈立"},
      {view.edtTrade, "应用软件开发"},
      {view.edtForm, "私营有限责任公司"},
      {view.edtAddr, "深圳市南山区科技园一路1号"},
      {view.edtPostCode, "518057"},
      {view.edtTelphone, "0755-86000001"},
      {view.edtEmail, "service@yunfan-tech.cn"},
      {view.edtSFSSGS, "否"},
  };
  for (const auto& [edit, text] : expected) {
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Text(), text) << edit->Name();
    EXPECT_TRUE(edit->ReadOnly()) << edit->Name();
    EXPECT_FALSE(edit->Enabled()) << edit->Name();
  }
  EXPECT_EQ(view.Caption(), "企业信息设置");
  EXPECT_EQ(view.btnUpdate->Caption(), "更新");
}

// One view is reused for all values: ShowCompany reads the flag afresh each time, so 1 turning to
// "是" and 2 back to "否" also proves that no old text remains.
TEST_F(CompSetupTest, ListedFlagIsYesOnlyForOne) {
  const std::vector<std::pair<int32_t, std::string>> cases = {{0, "否"}, {1, "是"}, {2, "否"}, {-1, "否"}};
  TfrmCompSetup& view = ShownForm();
  for (const auto& [sfssgs, text] : cases) {
    company.company.SFSSGS = sfssgs;
    view.ShowCompany();
    EXPECT_EQ(view.edtSFSSGS->Text(), text) << sfssgs;
  }
}

// Covers two kinds of missing value: a field never set, and the literal text "null". Both must end
// as an empty edit, while the unset flag still reads "否".
TEST_F(CompSetupTest, MissingAndNullFieldsShowEmpty) {
  company.company = common::TKjywrEntity();
  company.company.DJXH = kCompSetupDjxh;
  company.company.CWFZR = "null";
  company.company.FRDB = "null";
  TfrmCompSetup& view = ShownForm();
  EXPECT_EQ(view.edtCWFZR->Text(), "");
  EXPECT_EQ(view.edtFDDBR->Text(), "");
  EXPECT_EQ(view.edtKJYWRMC->Text(), "");
  EXPECT_EQ(view.edtSFSSGS->Text(), "否");
}

// Follows a refresh from end to end: the view opens with the old address, the click makes the fake
// store the changed record, and the edits must show address and flag from that record.
TEST_F(CompSetupTest, RefreshShowsWhatTheServiceStoredAndSaysSo) {
  kjywr.refreshed = DemoCompanyRecord();
  kjywr.refreshed.LXDZ = "深圳市南山区科技园二路8号";
  kjywr.refreshed.SFSSGS = 1;
  TfrmCompSetup& view = ShownForm();
  view.btnUpdate->Click();
  // Exactly one sync is expected, with djxh before the taxpayer number.
  EXPECT_EQ(kjywr.calls, std::vector<std::string>{std::string(kCompSetupDjxh) + "|" + kCompSetupNsrsbh});
  EXPECT_EQ(view.edtAddr->Text(), "深圳市南山区科技园二路8号");
  EXPECT_EQ(view.edtSFSSGS->Text(), "是");
  // The company object itself must have changed, not just the text in the edits.
  EXPECT_EQ(company.company.LXDZ, "深圳市南山区科技园二路8号");
  EXPECT_EQ(Informed(), std::vector<std::string>{"更新成功。"});
  // The platform remembers the hints it has shown, so the test can check that one appeared and
  // that it is gone again.
  const host::WaitHintState hint = TheStartupHost().platform->WaitHint();
  EXPECT_FALSE(hint.visible);
  ASSERT_FALSE(hint.shown.empty());
  EXPECT_EQ(hint.shown.back(), "单位信息更新中");
}

// The service can fail by returning false with a reason or by throwing. Both must give the same
// form of message, leave the old address in the edit and in the current company, and take the wait
// hint down.
TEST_F(CompSetupTest, RefusedOrFailedRefreshKeepsTheEditsAndGivesTheReason) {
  struct RefreshFault {
    std::string refusal;
    bool raises;
    std::string shown;
  };
  const std::vector<RefreshFault> faults = {
      {"未获取到企业信息。", false, "更新失败，失败原因：未获取到企业信息。"},
      {"", true, "更新失败，失败原因：连接中断"},
  };
  for (const RefreshFault& fault : faults) {
    // Informed returns the whole journal, so without this the second case would also see the first
    // case's message.
    TheStartupHost().ui->ClearJournal();
    kjywr.refusal = fault.refusal;
    kjywr.raises = fault.raises;
    TfrmCompSetup& view = ShownForm();
    view.btnUpdate->Click();
    EXPECT_EQ(Informed(), std::vector<std::string>{fault.shown});
    EXPECT_EQ(view.edtAddr->Text(), "深圳市南山区科技园一路1号");
    EXPECT_EQ(company.company.LXDZ, "深圳市南山区科技园一路1号");
    EXPECT_FALSE(TheStartupHost().platform->WaitHint().visible);
  }
}

// The null call comes first, so a count of 0 shows that it created nothing. The same export with a
// real parent must then add exactly one view.
TEST_F(CompSetupTest, ExportFillsTheParentAndIgnoresANullOne) {
  showCompSetup(0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(parent.ControlCount(), 0);
  showCompSetup(0, reinterpret_cast<intptr_t>(&parent), 0, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(parent.ControlCount(), 1);
  auto* view = dynamic_cast<TfrmCompSetup*>(parent.Controls(0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Align(), vcl::alClient);
  EXPECT_EQ(view->edtKJYWRBM->Text(), kCompSetupNsrsbh);
}

}  // namespace
}  // namespace ostrane::testing
