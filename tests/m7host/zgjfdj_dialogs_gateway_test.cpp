// The staged-registration dialogs end to end: the business views' dialogs compiled into this program as
// the plug-in has them, the base-services plug-in loaded by the host's loader, posting the natural-person
// tasks to the gateway simulator in this process (TLS verified, virtual clock), over the scenario's
// employees, company registrations and staged-registration manager. An addition with a person chosen
// among two namesakes, a change of the household division alone, a reduction and a revocation, and the
// view of the staged addition; no name, number or telephone of the run reaches the day's log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_unicode_edit.h"
#include "expect_not_logged.h"
#include "grid/adv_string_grid.h"
#include "grid/tests/grid_test_support.h"
#include "in_process_host.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "vcl/controls/check_box.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/select_ry_dialog.h"
#include "velquor/employee/zgfjdj_cx_form.h"
#include "velquor/employee/zgjfdj/zgjfdj_ck_dialog.h"
#include "velquor/employee/zgjfdj/zgjfdj_zy_dialog.h"
#include "velquor/employee/ryxx_service_accessor.h"
#include "velquor/employee/tests/staged_addition_fixture.h"
#include "velquor/widgets/check_list.h"
#include "controls/nuv_check_box.h"

namespace {

using nlohmann::json;

constexpr char kZgjfdjDemo[] = M7_SOURCE_DIR "/resources/scenarios/zgjfdj_demo.json";
constexpr char kCompanyDjxh[] = "10114403000046211548";
// Searched for in the day's log in full form. The numbers of both namesakes are listed, since the
// choice between them handles the two records.
const std::vector<std::string> kRunPersonalTexts = {
    "陈晨", "440301199003070035", "440301199003070019", "13700137000", "13900139000", "深圳市福田区福中路3号",
    "张伟", "110101199003070011", "13800138000", "李娜", "440301198805060042"};

// One host and one gateway serve the whole suite, so each case depends on SetUp to restore the
// scenario data and to mark where its own posts begin.
class ZgjfdjDialogsGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kZgjfdjDemo, .gatewayScenario = kZgjfdjDemo, .plugins = {"libcarravel.so"}});
  }
  static void TearDownTestSuite() {
    // Released before the base class's teardown, so that the interface is let go first.
    velquor::ReleaseRyxxServiceIntf();
    InProcessHostSuite::TearDownTestSuite();
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    const json scenario = rtl::ParseJson(m7test::ReadText(kZgjfdjDemo));
    // The staged records and the employees are reloaded from the scenario, because the cases count
    // records from a known start and would otherwise see what an earlier case staged.
    host_->Application().Services().components.LoadScenario(scenario);
    host_->Application().Services().employees->LoadScenario(scenario);
    host_->Application().Services().ui->ClearJournal();
    common::GetIKjywrInfo()->SetDjxh(kCompanyDjxh);
    // Posts of earlier cases stay in the gateway's list. PostsTo counts from this index, so a
    // check for one post, or for none, concerns the current case only.
    firstPost_ = host_->Gateway().Posts().size();
  }

  host::ScriptedZgjfdjMgr& Manager() { return *host_->Application().Services().components.registrationManager; }
  std::vector<gateway::ReceivedPost> PostsTo(const std::string& url) const { return host_->PostsTo(url, firstPost_); }
  // For bodies sent in GBK: they become UTF-8 before parsing, as the JSON library expects.
  static json GbkJson(const std::string& bytes) { return rtl::ParseJson(rtl::GbkToUtf8(bytes)); }

  // The staged records without the manager's id.
  std::vector<json> Staged() {
    std::vector<json> records;
    // Each record is copied, so erasing the id leaves the manager's own record untouched.
    for (json record : Manager().Records()) {
      record.erase("id");
      records.push_back(record);
    }
    return records;
  }

  // The addition of 陈晨 through the three pages, the second of two namesakes chosen.
  void AddChen() {
    // Answers and modal handlers are set up before the dialog is shown, because the show call
    // returns only once the dialog has closed.
    host_->Application().Services().ui->QueueAnswer(host::kAnswerNo);
    driver_.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<velquor::TFrmZgjfdjZy&>(form);
      dialog.edtXm_1->SetText("陈晨");
      velquor::SelectCode(*dialog.cbbZjlx_1, "201");
      dialog.cbbZjlx_1Change(nullptr);
      dialog.ChooseCountry("156");
      dialog.edtZjhm_1->SetText("440301199003070035");
      // Nested handler: the click on Next below opens the choice of namesakes, so this must be
      // registered before that click.
      driver_.OnNextModal([](vcl::TCustomForm& choice) {
        auto& select = dynamic_cast<velquor::TfrmSelectRy&>(choice);
        // Row 0 is the header, so row 2 is the second namesake. The telephone is masked in the
        // grid: 13700137000 shows as 137****7000.
        EXPECT_EQ(select.Grid()->Cells(4, 2), "137****7000");
        grid::testing::ClickCellCentre(*select.Grid(), 0, 2);
        select.btnOKClick(nullptr);
      });
      dialog.btnNextClick(nullptr);
      // A failed ASSERT here leaves only the lambda, not the test; the checks after the dialog
      // closes still run.
      ASSERT_EQ(dialog.Page(), 2);
      // The test typed none of these three values. Sex and birth date agree with the identity
      // number: digits 7 to 14 of 440301199003070035 are 19900307, and the odd seventeenth digit,
      // 3, stands for male.
      EXPECT_EQ(dialog.cbbXb->Text(), "男");
      EXPECT_EQ(dialog.dtCsrq->Text(), "1990-03-07");
      EXPECT_EQ(dialog.cbbMz->Text(), "汉族");
      dialog.ChooseDivision(*dialog.HouseholdDivision(), "440304");
      dialog.btnNextClick(nullptr);
      ASSERT_EQ(dialog.Page(), 3);
      velquor::TCheckList& agencies = *dialog.AgencyList();
      // The list is clicked before and after the ticking, as a person opens and closes a
      // drop-down.
      agencies.Click();
      agencies.PopForm().Item(0).SetChecked(true);
      agencies.PopForm().Item(1).SetChecked(true);
      agencies.Click();
      dialog.btnSbjbjgSxClick(nullptr);
      // Two agencies give three rows. The rows are counted from 1 below the header.
      ASSERT_EQ(dialog.ShownRows().size(), 3u);
      for (int row = 1; row <= 3; ++row) dialog.TickRow(row, true);
      // One amount is entered with a thousands separator and one without, to cover both spellings.
      // Row 2 is ticked but its amount is left as the dialog set it.
      dialog.EditCell(10, 1, "12,000");
      dialog.EditCell(10, 3, "9000.5");
      dialog.btnSaveClick(nullptr);
    });
    ASSERT_TRUE(velquor::ShowZgjfdjZyAdd());
  }

  size_t firstPost_ = 0;
  vcl::driver::TestDriver driver_;
};

TEST_F(ZgjfdjDialogsGatewayTest, AnAdditionPostsTheThreePersonTasksSignedAndStagesTheRecord) {
  AddChen();
  // An ASSERT that fails inside AddChen returns only from AddChen, so the count is checked here
  // before the first record is read.
  ASSERT_EQ(Staged().size(), 1u);
  EXPECT_EQ(Staged()[0], rtl::ParseJson(velquor::testing::kStagedAdditionOfChen)) << Staged()[0].dump();

  const auto persons = PostsTo("dkdj/ryxx/zrrdjxxcx");
  ASSERT_EQ(persons.size(), 1u);
  EXPECT_EQ(persons[0].verdict, gateway::SignatureVerdict::kValid);
  const json query = rtl::ParseJson(persons[0].plainBody);
  EXPECT_EQ(query["qydjxh"], kCompanyDjxh);
  EXPECT_EQ(query["xm"], "陈晨");
  EXPECT_EQ(query["zjzlDm"], "201");
  EXPECT_EQ(query["zjhm"], "440301199003070035");

  const auto registrations = PostsTo("dkdj/ryxx/ryshbxfjfdjxxcx");
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0].verdict, gateway::SignatureVerdict::kValid);
  const json asked = GbkJson(registrations[0].plainBody);
  EXPECT_EQ(asked["djxh"], kCompanyDjxh);
  // The outer djxh is the company's, while the one inside the Base64 message is a different
  // number. The fragment is plain ASCII, so it can be searched without converting from GBK.
  EXPECT_NE(rtl::Base64Decode(asked.value("data", "")).value_or("").find("<djxh>20014403000000712</djxh>"),
            std::string::npos);

  const auto scopes = PostsTo("dkdj/ryxx/jfdjxzfwcx");
  ASSERT_EQ(scopes.size(), 1u);
  EXPECT_EQ(scopes[0].verdict, gateway::SignatureVerdict::kValid);
  const json body = GbkJson(scopes[0].plainBody);
  EXPECT_EQ(body["djxh"], kCompanyDjxh);
  // Two layers: the body is GBK JSON, and its data field is Base64 of another GBK JSON text.
  const json data = GbkJson(rtl::Base64Decode(body["data"].get<std::string>()).value_or("null"));
  EXPECT_EQ(data["commonValues"], rtl::ParseJson(R"({"dimType": "nsr", "swjgCode": "14403000000"})"));
  ASSERT_EQ(data["privateValues"].size(), 1u);
  // The iterator reaches the sole entry without relying on its key; the size check above makes
  // begin() valid to read.
  const json& person = data["privateValues"].begin().value();
  EXPECT_EQ(person["zgswjgDm"], "14403050000");
  EXPECT_EQ(person["hjlxDm"], "10");
  EXPECT_EQ(person["ywczlx"], "1");
  ASSERT_EQ(person["cbxxList"].size(), 2u);
  EXPECT_EQ(person["cbxxList"][1]["sbjbjgDm"], "440300100");
  EXPECT_EQ(person["cbxxList"][0]["sbdjxh"], "SB10001");

  // The view of the staged addition has no stop month.
  driver_.OnNextModal([](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TFrmZgjfdjCk&>(form);
    EXPECT_EQ(dialog.RowsGrid()->Cells(8, 0), "停止缴费月份");
    // The column is hidden by zero width rather than removed, so the amount keeps index 9. The
    // 9000.5 entered in row 3 shows there as 9,000.50.
    EXPECT_EQ(dialog.RowsGrid()->ColWidths(8), 0);
    EXPECT_EQ(dialog.RowsGrid()->Cells(9, 3), "9,000.50");
    dialog.btnCloseClick(nullptr);
  });
  velquor::ShowZgjfdjCk(Manager().Records()[0]);

  const std::string log = host_->LogText();
  // An empty log would pass the search below without proving anything.
  ASSERT_FALSE(log.empty()) << "the day's log";
  m7test::ExpectNotIn(log, kRunPersonalTexts, "day's log");
}

TEST_F(ZgjfdjDialogsGatewayTest, AChangeOfTheHouseholdDivisionAloneIsStagedAsABaseChange) {
  host_->Application().Services().ui->QueueAnswer(host::kAnswerNo);
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TFrmZgjfdjZy&>(form);
    dialog.ChooseEmployee(0, true);
    dialog.btnNextClick(nullptr);
    ASSERT_EQ(dialog.Page(), 2);
    dialog.ChooseDivision(*dialog.HouseholdDivision(), "440303");
    // Saved from page 2 without going on to page 3, which is why no scope query is expected below.
    dialog.btnSaveClick(nullptr);
  });
  ASSERT_TRUE(velquor::ShowZgjfdjZyChange());
  ASSERT_EQ(Staged().size(), 1u);
  EXPECT_EQ(Staged()[0]["czlx"], 2);
  EXPECT_EQ(Staged()[0]["jbxxCzlx"], 2);
  EXPECT_EQ(Staged()[0]["hjszdxzqhDm"], "440303");
  EXPECT_TRUE(PostsTo("dkdj/ryxx/jfdjxzfwcx").empty());
}

TEST_F(ZgjfdjDialogsGatewayTest, AReductionTicksTheSingleOfficeAndRefusesAStagedAddition) {
  // Seeds a staged addition (czlx 1) for the person whose reduction is tried second.
  Manager().Load(rtl::ParseJson(R"({"records": [{"czlx": 1, "xm": "李娜", "zjlxDm": "201",
    "zjhm": "440301198805060042", "swjgDm": "14403050000", "sjgghdqDm": "156"}]})"), "registrationManager");
  host_->Application().Services().ui->QueueAnswer(host::kAnswerYes);
  host_->Application().Services().ui->QueueAnswer(host::kAnswerNo);
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TFrmZgjfdjJy&>(form);
    dialog.ChooseEmployee(0, true);
    ASSERT_EQ(dialog.OfficeBoxes().size(), 1u);
    // The only office is ticked already, so the first save needs no tick from the test.
    EXPECT_TRUE(dialog.OfficeBoxes()[0]->Checked());
    dialog.ChooseReason(1);
    dialog.btnSaveClick(nullptr);
    // The dialog is still open after the first save and takes a second employee.
    dialog.ChooseEmployee(1, true);
    dialog.ChooseReason(0);
    dialog.btnSaveClick(nullptr);
    // The refused save leaves the dialog open, so the handler has to cancel it, or the show call
    // would not return.
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    dialog.btnCancelClick(nullptr);
  });
  // True although the dialog ends with Cancel: the first reduction had been staged by then.
  EXPECT_TRUE(velquor::ShowZgjfdjJyAdd());
  const std::vector<std::string> shown = ShownTexts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].find("增员"), std::string::npos) << shown[1];
  // The seeded addition is record 0 and the new reduction record 1; the refused one adds nothing.
  ASSERT_EQ(Staged().size(), 2u);
  EXPECT_EQ(Staged()[1]["czlx"], 3);
  EXPECT_EQ(Staged()[1]["xm"], "张伟");
  // Reasons are chosen by position from 0, so ChooseReason(1) is stored as code 02.
  EXPECT_EQ(Staged()[1]["tzyyDm"], "02");
}

TEST_F(ZgjfdjDialogsGatewayTest, ARevocationIsStagedWithItsReason) {
  host_->Application().Services().ui->QueueAnswer(host::kAnswerNo);
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TFrmZgfjdjCx&>(form);
    dialog.ChooseEmployee(1, false);
    dialog.ChooseReason(0);
    dialog.btnSaveClick(nullptr);
  });
  EXPECT_TRUE(velquor::ShowZgjfdjCxAdd());
  ASSERT_EQ(Staged().size(), 1u);
  EXPECT_EQ(Staged()[0]["czlx"], 6);
  EXPECT_EQ(Staged()[0]["cxyyDm"], "01");
  EXPECT_EQ(Staged()[0]["xm"], "李娜");
  // Not entered in the dialog by this test, which chooses only the employee and the reason.
  EXPECT_EQ(Staged()[0]["hjxzDm"], "20");
}

}  // namespace
