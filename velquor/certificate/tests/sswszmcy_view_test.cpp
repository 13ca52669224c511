// The certificate verification view: lists loaded at start, the query button's rule, the condition sent
// (area padded, office and prefix only when chosen), the result shown, and the preview's detail rows and
// memo texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tests/fake_syspzxx.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "report/preview_form.h"
#include "report/report.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/data/client_data_set.h"
#include "vcl/kernel/timer.h"
#include "velquor/certificate/sswszmcy_view.h"
#include "velquor/certificate/tests/fake_ticket_check.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// Shared by the query input, the ticket and its detail rows, which lets the preview test count
// printed detail rows by counting this text.
constexpr char kTicketSlip[] = "344036240900001234";

// Offers names for the two areas the tests run in. The codes are given unpadded, so the
// six-character codes expected later must come from the view.
class TicketCheckAreaNames : public common::testing::FakeSyspzxx {
public:
  void GetAreaList(rtl::ComPtr<common::ICode_Name_Items>& areas) override {
    areas = common::NewCodeNameItems();
    areas->AddCodeName("4403", "深圳市");
    areas->AddCodeName("51", "四川省");
  }
};

// The outer members feed the result fields, those under "print" the preview. The details go in as
// dumped text, not as a nested array, so the view has to parse skmx separately; status becomes
// pzztDm, which the view turns into a name.
nlohmann::json CheckedTicket(const std::string& status, const nlohmann::json& details) {
  return {{"nsrsbh", "91440300MA5TEST01X"},
          {"nsrmc", "深圳测试有限公司"},
          {"dzsphm", kTicketSlip},
          {"pzzlmc", "税收完税证明"},
          {"pzzgmc", "(2026)粤电"},
          {"skgkmc", "国家金库深圳市南山区支库"},
          {"pzhm", "440300260000123"},
          {"kprq", "2026-11-02"},
          {"kprmc", "李开票"},
          {"pzztDm", status},
          {"zfrmc", ""},
          {"zfrq", ""},
          {"zfyy", ""},
          {"print",
           {{"xtsphm", "X2026110200001"},
            {"tfrq", "2026-11-02"},
            {"zsjg", "国家税务总局深圳市南山区税务局"},
            {"nsrsbh", "91440300MA5TEST01X"},
            {"nsrmc", "深圳测试有限公司"},
            {"dxje", "壹仟贰佰叁拾肆元伍角"},
            {"xxje", "1,234.50"},
            {"bz", "社保费"},
            {"skmx", details.dump()}}}};
}

// Row i covers month i and has the amount i times 100: row 2 reads "2026-02-01至2026-02-28" and
// "200.00". The month is built as "0" plus i, so count must stay below 10. A count of 0 gives an
// empty array.
nlohmann::json TicketDetails(int count) {
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 1; i <= count; ++i) {
    rows.push_back({{"dzsphm", kTicketSlip},
                    {"skssq", "2026-0" + std::to_string(i) + "-01至2026-0" + std::to_string(i) + "-28"},
                    {"sjtje", std::to_string(100 * i) + ".00"},
                    {"rtkrq", "2026-11-02"},
                    {"zsxmmc", "企业职工基本养老保险基金收入"},
                    {"zspmmc", "职工基本养老保险(单位缴纳)"},
                    {"zspmzm", ""}});
  }
  return rows;
}

// Opens the view over a fake check service with two kinds and two prefixes, so that choosing the
// second entry can be told from the default first one.
class SswszmcyViewTest : public ::testing::Test {
protected:
  SswszmcyViewTest() {
    // Uses the same menu code that Open passes to MenuView, so the class must be registered before
    // a test opens the view.
    RegisterViewClass(&TfrmSswszmcy::StaticClass(), ViewId(kWszmCheckMenuCode));
    world.services.library->Register(common::IWszmService::IID, service.Get());
    world.services.library->Register(common::ISyspzxxIntf::IID, areas.Get());
    common::ReleaseServiceAccessors();
    service->kinds = {{"000001", "税收完税证明"}, {"000002", "税收缴款书"}};
    service->prefixes = {{"Z01", "(2026)粤电"}, {"Z02", "(2026)川电"}};
  }
  // Runs before the members are destroyed, so the view goes while the world and services it uses
  // still exist. A test that frees the view itself has to set view to nullptr, or it would be
  // freed twice here.
  ~SswszmcyViewTest() override {
    if (view != nullptr) view->Free();
  }
  void Open() {
    view = testing::MenuView<TfrmSswszmcy>(kWszmCheckMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1305, 675);
    view->Show();
    // The lists are loaded after Show, driven by tmrInit. The timer being disabled is taken as the
    // end of that start-up, so tests may read the lists once Open is through.
    ASSERT_TRUE(world.driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
  }
  // The spaces around the taxpayer id are deliberate, as the conditions are expected without them.
  // The button is updated explicitly at the end, so its state reflects all four inputs.
  void FillRequired() {
    view->edtNsrsbh->SetText(" 91440300MA5TEST01X ");
    view->edtNsrmc->SetText("深圳测试有限公司");
    view->edtDzsphm->SetText(kTicketSlip);
    view->edtJehj->SetText("1234.50");
    view->UpdateQueryButton();
  }
  // Kept out of the constructor because one test needs the template to be missing. copy_file
  // throws when the target exists, so call this once per test.
  void InstallTemplate() {
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/print/完税证明查验.fr3",
                               world.SubAppFolder() + "Templates/print/完税证明查验.fr3");
  }
  std::vector<std::string> ResultTexts() const {
    std::vector<std::string> texts;
    for (auto* field : view->ResultFields()) texts.push_back(field->Text());
    return texts;
  }
  // The prepared texts of the preview, read while it shows.
  std::vector<std::string> PreviewTexts() {
    std::vector<std::string> texts;
    bool previewed = false;
    // Has to be queued before the click, as the preview is modal and runs inside btnPreviewClick.
    // The handler also closes the form, without which the click would not return.
    world.driver.OnNextModal([&](vcl::TCustomForm& form) {
      previewed = dynamic_cast<report::TfrxPreviewForm*>(&form) != nullptr;
      // The picture is written for looking at; no test compares it.
      vcl::RenderToSurface(form).SavePng(std::string(M7_BIN_DIR) + "/sswszmcy_preview.png");
      for (const auto& page : view->Report().PreparedPages()) {
        for (const auto& item : page.Items) texts.push_back(item.Text);
      }
      form.Close();
    });
    view->btnPreviewClick(nullptr);
    EXPECT_TRUE(previewed);
    return texts;
  }

  testing::PaymentWorld world;
  rtl::ComPtr<testing::FakeTicketCheckService> service = rtl::MakeCom<testing::FakeTicketCheckService>();
  rtl::ComPtr<TicketCheckAreaNames> areas = rtl::MakeCom<TicketCheckAreaNames>();
  TfrmSswszmcy* view = nullptr;
};

TEST_F(SswszmcyViewTest, ListsAreLoadedOnceAndTheAreaIsPaddedToSixCharacters) {
  struct Case {
    const char* area;
    const char* code;
    const char* name;
  };
  // Both codes are filled with zeros on the right: "4403" becomes "440300" and "51" becomes
  // "510000".
  for (const Case& each : {Case{"4403", "440300", "深圳市"}, Case{"51", "510000", "四川省"}}) {
    // Comes before Open, because the area list is filled while the view starts.
    world.SetArea(each.area);
    Open();
    // Comparing the whole list, not just looking for an entry, is what proves that the kinds were
    // asked for one time only.
    EXPECT_EQ(service->CallsOf("synQgsspzcypzzlCx"), std::vector<std::string>{"synQgsspzcypzzlCx|once"});
    ASSERT_EQ(view->cbbSspzzl->Items().Count(), 2);
    EXPECT_EQ(view->cbbSspzzl->ItemIndex(), 0);
    EXPECT_EQ(view->cbbSspzzl->Items()[1], "税收缴款书");
    ASSERT_EQ(view->cbbXzqh->Items().Count(), 1);
    EXPECT_EQ(view->cbbXzqh->Items()[0], each.name);
    EXPECT_EQ(view->cbbXzqh->RelateItems()[0], each.code);
    EXPECT_EQ(view->edtPzzg->SearchPopup().Choices().GetCount(), 2);
    EXPECT_GT(view->edtZgswjg->SearchPopup().Choices().GetCount(), 0);
    EXPECT_FALSE(view->btnQuery->Enabled());
    EXPECT_FALSE(view->btnPreview->Enabled());
    EXPECT_FALSE(view->pnlPageContrl->Visible());
    FillRequired();
    view->btnQueryClick(nullptr);
    ASSERT_EQ(service->conditions.size(), 1u);
    // The padded code must also reach the service, not just the combo box.
    EXPECT_EQ(service->conditions[0]["xzqh"], each.code);
    // The next area needs a newly started view. The log and the conditions are emptied as well, or
    // the next pass would count this pass's calls.
    view->Free();
    view = nullptr;
    service->calls.clear();
    service->conditions.clear();
  }
}

TEST_F(SswszmcyViewTest, AFailedListLoadWarnsAndAnEmptyKindListKeepsTheQueryDisabled) {
  service->checkFailures["synQgsspzcypzzlCx"] = "网络异常";
  // With no kinds to choose from, the button stays disabled even after FillRequired has supplied
  // the text inputs. The area list is still filled, so the failed load does not stop the rest of
  // the start-up.
  service->kinds.clear();
  Open();
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"查询税收票证种类信息失败：网络异常"});
  EXPECT_EQ(view->cbbXzqh->Items().Count(), 1);
  FillRequired();
  EXPECT_FALSE(view->btnQuery->Enabled());
}

TEST_F(SswszmcyViewTest, TheQueryNeedsEveryRequiredInputTrimmed) {
  Open();
  struct Case {
    const char* name;
    // A pointer to member, so the loop can blank one input at a time while FillRequired restores
    // the other three.
    controls::TNuvEdit* TfrmSswszmcy::*edit;
  };
  for (const Case& each : {Case{"taxpayer id", &TfrmSswszmcy::edtNsrsbh}, Case{"name", &TfrmSswszmcy::edtNsrmc},
                           Case{"slip", &TfrmSswszmcy::edtDzsphm}, Case{"amount", &TfrmSswszmcy::edtJehj}}) {
    FillRequired();
    EXPECT_TRUE(view->btnQuery->Enabled()) << each.name;
    (view->*each.edit)->SetText("   ");
    // Called by hand with a null sender, so the rule is checked through the view's own change
    // handler.
    view->InputChange(nullptr);
    EXPECT_FALSE(view->btnQuery->Enabled()) << each.name;
  }
}

// Three queries tell typed from chosen: text alone in the office and prefix boxes sends empty
// codes, a completed selection sends the codes, and a reset forgets them again.
TEST_F(SswszmcyViewTest, OfficeAndPrefixAreSentOnlyWhenChosen) {
  service->ticket = CheckedTicket("02", TicketDetails(1));
  Open();
  FillRequired();
  view->edtZgswjg->SetText("南山");
  view->edtPzzg->SetText("粤电");
  view->edtPzhm->SetText(" 440300260000123 ");
  view->btnQueryClick(nullptr);
  const auto& prefixes = view->edtPzzg->SearchPopup().Choices();
  // Index 1 is the second prefix of the fixture, which is why "Z02" is expected in the second
  // condition.
  view->edtPzzgCompleteSelect(nullptr, prefixes.GetObject(1));
  const auto& offices = view->edtZgswjg->SearchPopup().Choices();
  // The choices hand out untyped objects, which the view fills with CodeName entries. The expected
  // code is read from the entry because the office list is not set by this test.
  auto* office = static_cast<const TfrmSswszmcy::CodeName*>(offices.GetObject(0));
  view->edtZgswjgCompleteSelect(nullptr, offices.GetObject(0));
  view->cbbSspzzl->SetItemIndex(1);
  view->btnQueryClick(nullptr);
  ASSERT_EQ(service->conditions.size(), 2u);
  // Compares the whole object, so a missing or additional member fails too. The taxpayer id and
  // pzhm were entered with spaces around them and are expected without.
  EXPECT_EQ(service->conditions[0], (nlohmann::json{{"xzqh", "440300"},
                                                    {"zgswjgDm", ""},
                                                    {"nsrsbh", "91440300MA5TEST01X"},
                                                    {"nsrmc", "深圳测试有限公司"},
                                                    {"pzzlDm", "000001"},
                                                    {"pzzgDm", ""},
                                                    {"pzhm", "440300260000123"},
                                                    {"dzsphm", kTicketSlip},
                                                    {"jehj", "1234.50"}}));
  EXPECT_EQ(service->conditions[1]["zgswjgDm"], office->code);
  EXPECT_FALSE(office->code.empty());
  EXPECT_EQ(service->conditions[1]["pzzgDm"], "Z02");
  EXPECT_EQ(service->conditions[1]["pzzlDm"], "000002");
  view->btnResetClick(nullptr);
  FillRequired();
  view->btnQueryClick(nullptr);
  ASSERT_EQ(service->conditions.size(), 3u);
  EXPECT_EQ(service->conditions[2]["zgswjgDm"], "");
  EXPECT_EQ(service->conditions[2]["pzzgDm"], "");
  // The second query sent "000002", so this shows that reset also puts the kind back to the first
  // entry.
  EXPECT_EQ(service->conditions[2]["pzzlDm"], "000001");
}

TEST_F(SswszmcyViewTest, TheResultShowsTheTicketWithItsStatusNameAndResetClearsIt) {
  Open();
  FillRequired();
  // Status "03" is expected to appear as "开具作废", and the three voiding fields are filled so that
  // each result field has a text to check.
  service->ticket = CheckedTicket("03", TicketDetails(1));
  service->ticket["zfrmc"] = "王作废";
  service->ticket["zfrq"] = "2026-11-05";
  service->ticket["zfyy"] = "开具错误";
  view->btnQueryClick(nullptr);
  EXPECT_EQ(ResultTexts(), (std::vector<std::string>{"91440300MA5TEST01X", "深圳测试有限公司", kTicketSlip,
                                                     "税收完税证明", "(2026)粤电", "国家金库深圳市南山区支库",
                                                     "440300260000123", "2026-11-02", "李开票", "开具作废", "王作废",
                                                     "2026-11-05", "开具错误"}));
  EXPECT_EQ(view->edtSkgkmc1->Hint(), "国家金库深圳市南山区支库");
  EXPECT_TRUE(view->btnPreview->Enabled());
  vcl::RenderToSurface(*view).SavePng(std::string(M7_BIN_DIR) + "/sswszmcy_view.png");

  // A status without a known name leaves its field blank, including the name shown by the previous
  // query, while the rest of the ticket still appears.
  service->ticket = CheckedTicket("99", TicketDetails(1));
  view->btnQueryClick(nullptr);
  EXPECT_EQ(view->edtPzzt1->Text(), "");
  EXPECT_EQ(view->edtNsrmc1->Text(), "深圳测试有限公司");

  view->btnResetClick(nullptr);
  // The 13 is the number of result fields, the same as the texts listed above.
  EXPECT_EQ(ResultTexts(), std::vector<std::string>(13, ""));
  EXPECT_EQ(view->edtNsrsbh->Text(), "");
  EXPECT_FALSE(view->btnPreview->Enabled());
  EXPECT_FALSE(view->btnQuery->Enabled());
}

TEST_F(SswszmcyViewTest, AFailedCheckWarnsAndLeavesTheResultEmpty) {
  Open();
  FillRequired();
  service->ticket = CheckedTicket("02", TicketDetails(1));
  view->btnQueryClick(nullptr);
  // The first check must have succeeded, otherwise the empty fields after the failed one would
  // prove nothing about clearing.
  ASSERT_TRUE(view->btnPreview->Enabled());
  service->checkFailures["synQgsspzcyspxxCx"] = "未查询到票证信息";
  view->btnQueryClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"查询税票信息失败：未查询到票证信息"});
  EXPECT_EQ(ResultTexts(), std::vector<std::string>(13, ""));
  EXPECT_FALSE(view->btnPreview->Enabled());
}

// The exception leaves the click handler, so the hint has to be taken down on that path as well.
// Finding its text in shown proves that it had been up before.
TEST_F(SswszmcyViewTest, ACheckThatRaisesTakesItsWaitHintAway) {
  Open();
  FillRequired();
  service->raising.insert("synQgsspzcyspxxCx");
  EXPECT_THROW(view->btnQueryClick(nullptr), rtl::Exception);
  EXPECT_EQ(world.platform->WaitHint().shown.back(), "查询税票信息");
  EXPECT_FALSE(world.platform->WaitHint().visible);
}

TEST_F(SswszmcyViewTest, TheAmountTakesDigitsAndTwoDecimalsUpToTwelveCharacters) {
  Open();
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Refused characters are dropped and typing goes on: in "1.2.3" the second point is lost and the
  // 3 becomes the second decimal, giving "1.23". "12.345" loses its third decimal, "-5" its sign,
  // and thirteen digits keep the first twelve.
  for (const Case& each : {Case{"12.345", "12.34"}, Case{"-5", "5"}, Case{"1234567890123", "123456789012"},
                           Case{"1.2.3", "1.23"}, Case{"8a9", "89"}}) {
    // Emptied first, since text left from the previous case would count towards the decimals and
    // the length.
    view->edtJehj->SetText("");
    world.driver.Type(*view->edtJehj, each.typed);
    EXPECT_EQ(view->edtJehj->Text(), each.kept) << each.typed;
  }
}

TEST_F(SswszmcyViewTest, ThePreviewPadsTheDetailsToFiveRowsAndFillsTheMemos) {
  InstallTemplate();
  Open();
  FillRequired();
  service->ticket = CheckedTicket("02", TicketDetails(2));
  view->btnQueryClick(nullptr);
  const auto texts = PreviewTexts();
  // Several memos are composed: the amount in words gets "（大写）" in front, the figure "￥" and the
  // remark "备注 ". "200.00" is the second detail row's amount.
  for (const char* expected : {"No.", "X2026110200001", "2026-11-02", "国家税务总局深圳市南山区税务局",
                               "（大写）壹仟贰佰叁拾肆元伍角", "￥1,234.50", "备注 社保费",
                               "第   次打印        妥善保存", "200.00"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  }
  struct Case {
    int details;
    int records;
  };
  // Two details get three blank rows, none gets five, and seven stay seven, so five is a minimum
  // and not a limit.
  for (const Case& each : {Case{2, 5}, Case{7, 7}, Case{0, 5}}) {
    service->ticket = CheckedTicket("02", TicketDetails(each.details));
    view->btnQueryClick(nullptr);
    const auto shown = PreviewTexts();
    // Blank rows carry no slip, so the printed slips equal the real details while the record count
    // below includes the padding.
    const auto slips = std::count(shown.begin(), shown.end(), kTicketSlip);
    EXPECT_EQ(slips, each.details) << each.details;
    const auto* dataset = view->Report().GetDataset("frxDsWszm");
    ASSERT_NE(dataset, nullptr);
    EXPECT_EQ(dataset->DataSet->RecordCount(), each.records) << each.details;
  }
  EXPECT_TRUE(world.Messages().empty());
}

// Goes through three obstacles in turn: no template file, details that are no array, and a
// template that cannot be loaded. Each gives one warning, and Messages is expected to hold only
// what came since it was last read.
TEST_F(SswszmcyViewTest, PreviewFailuresAreWarnedWithoutAPreview) {
  Open();
  FillRequired();
  service->ticket = CheckedTicket("02", TicketDetails(1));
  view->btnQueryClick(nullptr);
  view->btnPreviewClick(nullptr);
  const std::string path = world.SubAppFolder() + "Templates/print/完税证明查验.fr3";
  auto messages = world.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("缺少文件：", 0), 0u) << messages[0];
  EXPECT_NE(messages[0].find("完税证明查验.fr3"), std::string::npos);

  InstallTemplate();
  // Valid JSON but an object where an array is needed, so parsing alone would not reject it. The
  // warning quotes the text as received.
  service->ticket["print"]["skmx"] = "{\"dzsphm\":\"1\"}";
  view->btnQueryClick(nullptr);
  view->btnPreviewClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"加载打印数据失败：{\"dzsphm\":\"1\"}"});

  // Cuts the template to 40 bytes while the ticket still has the bad details. The only warning is
  // about the template, so it is loaded before the details are read.
  std::filesystem::resize_file(path, 40);
  view->btnPreviewClick(nullptr);
  messages = world.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("加载打印模板失败：", 0), 0u) << messages[0];
  // Covers all three attempts: no preview form, not even a briefly shown one, may have appeared.
  EXPECT_EQ(world.driver.ModalsShown().size(), 0u);
}

}  // namespace
}  // namespace velquor
