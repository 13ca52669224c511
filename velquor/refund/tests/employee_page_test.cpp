// The employee page of the new application on the virtual clock: the ways ZGMX_TDFFS and the offset
// parameter leave, the leaver source by the agency's consent, the two queries polled together without a
// question, the way change, and the collection into applications.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/wait_hint.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_payment_mgr.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/test_driver.h"
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"
#include "velquor/refund/select_zgdjxx/select_zgdjxx_dialog.h"
#include "velquor/refund/tjdjyzg_dialog.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/refund/tests/refund_test_world.h"
#include "office/workbook.h"
#include "vcl/controls/open_dialog.h"
#include <filesystem>

namespace velquor {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

// Runs the new application's employee page from start-up to export, with scripted services and a
// virtual clock in place of real waiting. ScriptStartUp sets the answers to the two start-up
// queries, Open shows the dialog and works off its messages, and AddLeaver then plays the user in
// the forms that open on top. Queries are told apart by serials such as S1 and S2, so answers must
// be scripted under the right serial before the click that sends the query. LeaverAnswer also
// returns a detail with nothing left to refund, which must not reach the selection.
json LeaverAnswer() {
  const json detail = {{"djxh", "D1"},       {"yzpzxh", "V1"},          {"hzmxxh", "1"},        {"zsxmDm", "10201"},
                       {"zspmDm", "P"},      {"zszmDm", ""},            {"fkssqq", "2024-01-01"}, {"fkssqz", "2024-01-31"},
                       {"ybtfe", "250.00"},  {"syktdje", "250.00"},     {"sbjbjgDm", "JG01"},   {"dwsbbm", "DW01"},
                       {"sbbm", "S1"},       {"xm", "王五"},            {"sfzjhm", "C3"}};
  json spent = detail;
  spent["syktdje"] = "0";
  spent["hzmxxh"] = "2";
  return {{"sbxxList", json::array({detail, spent})}, {"djqcxxList", json::array()}};
}

// A principal of 1000.00 and a late fee of 30.00 on one voucher. With the leaver's 250.00 the
// late-fee share is 30.00 × 250.00 ÷ 1000.00 = 7.50. All 30.00 is still left on that receipt, so
// the remainder doesn't cap the share.
json LeaverReceipts() {
  auto receipt = [](const char* skzlDm, const char* zspmDm, const char* se, const char* left) {
    return json{{"yzpzxh", "V1"}, {"hzmxxh", "1"}, {"skzlDm", skzlDm}, {"zsxmDm", "10201"}, {"zspmDm", zspmDm},
                {"zszmDm", ""}, {"se", se}, {"syktdje", left}, {"sbjbjgDm", "JG01"}, {"sbh", "DW01"},
                {"dzsphm", std::string("T") + skzlDm}, {"skssqq", "2024-01-01"}, {"skssqz", "2024-01-31"}};
  };
  return json::array({receipt("10", "P", "1000.00", "1000.00"), receipt("20", "Z", "30.00", "30.00")});
}

class EmployeePageTest : public ::testing::Test {
protected:
  EmployeePageTest() : scopedClock(clock) {
    world.services.library->Register(host::IPaymentMgr::IID, payments.Get());
    common::ReleaseServiceAccessors();
    // The chosen agency and unit live in state shared beyond the dialog, so they are set before
    // any dialog opens.
    SelectedSbjbjgDwbh() = {"JG01", "DW01"};
    // The codes come unordered and with a repeat, so that start-up has to sort them and drop the
    // duplicate before it asks for their configuration.
    world.companies->Script().Load(json{{"GetSbjbjgCodes", {{"out", {{"codes", {"JG02", "JG01", "JG01"}}}}}}},
                                   "companyService", {});
  }
  ~EmployeePageTest() override {
    if (dialog != nullptr) dialog->Free();
  }

  // The agencies' configuration answers after two polls, the offset parameter after three.
  void ScriptStartUp(const std::string& allowed, const json& configs, const std::string& offsets) {
    // The text decides which ways the page offers, and through them which of the two queries are
    // sent at all.
    world.syspzxx->xtcs["ZGMX_TDFFS"] = allowed;
    // The three values are the polls before the answer, the result code and the answer itself. S1
    // is the serial of the configuration query.
    world.service->polls["S1"] = {2, 0, configs};
    payments->Script().Load(json{{"RequestParameter", {{"out", {{"serial", "P1"}}}}},
                                 {"FetchParameter", {{"polls", 3}, {"result", 0}, {"out", {{"value", offsets}}}}}},
                            "paymentMgr", {});
  }
  void Open() {
    RefundCaches caches;
    caches.taxOffices = json::array({{{"skssswjgDm", "13101"}}});
    dialog = vcl::Create<TfrmNewDwtfsq>(nullptr);
    dialog->SetArguments(json{{"pzzlList", json::array({{{"pzzl_dm", "BDA0610222"}, {"sylx_dm", "01"}}})}}, "3",
                         static_cast<int32_t>(NewRefundMode::kByEmployee), caches);
    dialog->Show();
    // Works off the start-up, polling included: when Open returns, both queries have been answered
    // or given up, and a test can check the page at once.
    vcl::Application->ProcessMessages();
  }
  // Reads the codes behind the box's items, not the texts it displays.
  Texts Ways() {
    Texts ways;
    for (int i = 0; i < dialog->cbbDtffs_zgmx->RelateItems().Count(); ++i) {
      ways.push_back(dialog->cbbDtffs_zgmx->RelateItems()[i]);
    }
    return ways;
  }
  // Adds the leaver once per first serial of his query (its receipts answer at the next serial).
  void AddLeaver(std::initializer_list<const char*> firstSerials) {
    int pickedRows = 0;
    vcl::driver::TestDriver driver;
    // Stands in for the user in both forms a click leads to: the first asks for the leaver's name
    // and ID, the second lists the rows found. The form's type tells which one is open.
    vcl::SetModalHook([&](vcl::TCustomForm& form) {
      if (auto* leaver = dynamic_cast<TFrmTjdjyzg*>(&form)) {
        leaver->edtXm->SetText("王五");
        // The document type is chosen by its code, so the test doesn't depend on the order of the
        // items.
        leaver->cbbZjlx->SetItemIndex(leaver->cbbZjlx->RelateItems().IndexOf("201"));
        leaver->edtZjhm->SetText("C3");
        leaver->btnOKClick(nullptr);
      } else if (auto* pick = dynamic_cast<TFrmSelectZgdjxx*>(&form)) {
        pickedRows = static_cast<int>(pick->ShownRows().size());
        driver.ClickCell(*pick, "grdZgdjxx", 0, 1);
        pick->btnOkClick(nullptr);
      }
    });
    for (const char* first : firstSerials) {
      // "S2" gives 2, so the leaver's details are scripted under S2 and his receipts under S3.
      const int serial = std::stoi(std::string(first).substr(1));
      world.service->polls[first] = {1, 0, LeaverAnswer()};
      world.service->polls["S" + std::to_string(serial + 1)] = {0, 0, LeaverReceipts()};
      dialog->btnTjDjyzgClick(nullptr);
      EXPECT_EQ(world.Messages(), Texts{}) << first;
      // Two rows mean the principal and its late fee; the detail with nothing left adds none.
      EXPECT_EQ(pickedRows, 2) << first;
    }
    // The hook refers to local variables of this function, so it must be gone before they are.
    vcl::SetModalHook(nullptr);
  }
  size_t ParameterRequests() { return journal().CallsOf("IPaymentMgr.RequestParameter").size(); }
  host::CallJournal& journal() { return *world.journal; }

  // The order of the members matters: the scoped clock is built from this clock, and payments
  // takes its journal from world.
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
  testing::RefundTestWorld world;
  rtl::ComPtr<host::ScriptedPaymentMgr> payments = rtl::MakeCom<host::ScriptedPaymentMgr>(world.journal);
  TfrmNewDwtfsq* dialog = nullptr;
};

// The text "null" counts as consent, so these tests start with the leaver source open.
const json kConsentingAgency = json::array({{{"sbjbjgDm", "JG01"}, {"jyscdjfyqc", "null"}}});

TEST_F(EmployeePageTest, StartUpOffersTheAllowedWaysAndSources) {
  struct EmployeeStartCase {
    const char* name;
    const char* allowed;
    json configs;
    const char* offsets;
    Texts ways;
    bool leaver;
    Texts codes;
    Texts submits;
    size_t parameterRequests;
  };
  // "12" and "1,2" allow the same two ways. Way 1 brings the configuration query, way 2 the offset
  // parameter, and neither is asked for without its way. A switched-off offset removes way 2 after
  // its parameter has been read. A refusing or unlisted agency hides the leaver button but leaves
  // way 1. The codes come from JG01's entry, the chosen agency, even where JG02 stands first.
  const EmployeeStartCase cases[] = {
      {"nothing allowed", "", kConsentingAgency, "JG01:1", {}, false, {}, {}, 0},
      {"unknown text", "x", kConsentingAgency, "JG01:1", {}, false, {}, {}, 0},
      {"both", "12", kConsentingAgency, "JG02:9|JG01:10201,10202", {"1", "2"}, true, {"10201", "10202"}, {"jytfpz"}, 1},
      {"offset switched off", "1,2", kConsentingAgency, "NULL", {"1"}, true, {}, {"jytfpz"}, 1},
      {"offset only", "2", kConsentingAgency, "JG01:10201", {"2"}, false, {"10201"}, {}, 1},
      {"agency refuses", "1", json::array({{{"sbjbjgDm", "JG01"}, {"jyscdjfyqc", "Y"}}}), "", {"1"}, false, {},
       {"jytfpz"}, 0},
      {"agency unknown", "1", json::array({{{"sbjbjgDm", "JG09"}}}), "", {"1"}, false, {}, {"jytfpz"}, 0},
  };
  for (const EmployeeStartCase& c : cases) {
    // The world is shared by all cases, so the recorded requests are cleared before each new
    // dialog.
    world.service->submits.clear();
    journal().Clear();
    ScriptStartUp(c.allowed, c.configs, c.offsets);
    Open();
    EXPECT_EQ(Ways(), c.ways) << c.name;
    EXPECT_EQ(dialog->btnAddDjzg->Visible(), !c.ways.empty()) << c.name;
    EXPECT_EQ(dialog->btnTjDjyzg->Visible(), c.leaver) << c.name;
    EXPECT_EQ(dialog->OffsetCodes(), c.codes) << c.name;
    Texts submits;
    for (const auto& submit : world.service->submits) submits.push_back(submit["op"]);
    EXPECT_EQ(submits, c.submits) << c.name;
    EXPECT_EQ(ParameterRequests(), c.parameterRequests) << c.name;
    EXPECT_EQ(world.Messages(), Texts{}) << c.name;
    // JG02, JG01, JG01 were scripted; the query carries them sorted and without the repeat.
    if (!c.submits.empty()) { EXPECT_EQ(world.service->submits[0]["args"], (json{"JG01", "JG02"})) << c.name; }
    dialog->Free();
    dialog = nullptr;
  }
}

TEST_F(EmployeePageTest, UnansweredQueriesEndAfterSixtyPassesWithoutAQuestionAndFailuresAreToldOnce) {
  world.syspzxx->xtcs["ZGMX_TDFFS"] = "12";
  // With -1 polls no answer comes, and 1000 polls on the parameter are far beyond the sixty
  // passes, so both queries run into the limit.
  world.service->polls["S1"] = {-1, 0, json()};
  payments->Script().Load(json{{"RequestParameter", {{"out", {{"serial", "P1"}}}}},
                               {"FetchParameter", {{"polls", 1000}, {"result", 0}}}},
                          "paymentMgr", {});
  Open();
  EXPECT_EQ(world.service->polled.size(), 60u);
  // Sixty polls of each query, not sixty together: one pass asks both.
  EXPECT_EQ(journal().CallsOf("IPaymentMgr.FetchParameter").size(), 60u);
  EXPECT_EQ(world.Messages(), Texts{});
  // Without a configuration there is no consent, so the leaver source stays hidden.
  EXPECT_FALSE(dialog->btnTjDjyzg->Visible());
  dialog->Free();
  dialog = nullptr;

  world.service->submits.clear();
  world.service->refusedSubmits.insert("jytfpz");
  payments->Script().Load(json{{"RequestParameter", {{"result", false}, {"error", "参数服务不可用"}}}}, "paymentMgr", {});
  Open();
  // Both refusals arrive in one message, a line each, instead of two messages in a row.
  EXPECT_EQ(world.Messages(), Texts{"网关拒绝\r\n参数服务不可用"});
  // Failed queries don't take the ways away; these depend on the parameter text.
  EXPECT_EQ(Ways(), (Texts{"1", "2"}));
}

TEST_F(EmployeePageTest, ChangingTheWayKeepsTheLeaverSourceRefusedAndAsksBeforeDroppingTheList) {
  ScriptStartUp("12", json::array({{{"sbjbjgDm", "JG01"}, {"jyscdjfyqc", "Y"}}}), "JG01:1");
  Open();
  // Leaving way 1 and returning to it must not bring back a button that the agency's setting had
  // hidden. The list is still empty, so neither change asks a question, and the check below finds
  // a single one.
  dialog->cbbDtffs_zgmx->SetItemIndex(1);
  dialog->cbbDtffs_zgmxChange(nullptr);
  dialog->cbbDtffs_zgmx->SetItemIndex(0);
  dialog->cbbDtffs_zgmxChange(nullptr);
  EXPECT_FALSE(dialog->btnTjDjyzg->Visible());

  // The list is filled directly, which is enough to make the next change ask.
  dialog->SetWayItems(json::array({{{"id", "1"}, {"nType", 11}}}));
  world.services.host.ui->QueueAnswer(host::kAnswerNo);
  dialog->cbbDtffs_zgmx->SetItemIndex(1);
  dialog->cbbDtffs_zgmxChange(nullptr);
  EXPECT_EQ(world.Messages(), Texts{"您添加的数据还未提交申请，此操作将清空数据，是否继续？"});
  // After No the box returns to the old way, because its index had already moved before the
  // question.
  EXPECT_EQ(dialog->cbbDtffs_zgmx->ItemIndex(), 0);
  EXPECT_EQ(dialog->WayItems().size(), 1u);
  world.services.host.ui->QueueAnswer(host::kAnswerYes);
  dialog->cbbDtffs_zgmx->SetItemIndex(1);
  dialog->cbbDtffs_zgmxChange(nullptr);
  EXPECT_EQ(dialog->GetWayCode(), "2");
  // Yes empties the list, and with nothing left to write the export button is disabled.
  EXPECT_TRUE(dialog->WayItems().empty());
  EXPECT_FALSE(dialog->btnExportZgmx->Enabled());
}

TEST_F(EmployeePageTest, ALeaverIsFoundWithHisLateFeeShareAndAddedOnceEvenWhenAddedTwice) {
  ScriptStartUp("1", kConsentingAgency, "");
  Open();
  AddLeaver({"S2", "S5"});
  // Request 0 is the configuration query of the start-up; the leaver's details are request 1 and
  // his receipts request 2.
  const json& query = world.service->submits[1]["args"];
  EXPECT_EQ(world.service->submits[1]["op"], "djyzg");
  // The name goes out encoded, while the ID number below is sent as typed.
  EXPECT_EQ(query["xm"], "546L5LqU");
  EXPECT_EQ(query["sfzjhm"], "C3");
  EXPECT_EQ(query["sbjbjgDm"], "JG01");
  EXPECT_EQ(world.service->submits[2]["args"]["skssqq"], "2024-01-01");
  // Adding him twice leaves two rows, not four: the second pair replaces the first under the same
  // keys.
  ASSERT_EQ(dialog->WayItems().size(), 2u);
  // Both rows share employee and period, so either may come first.
  const int lateFeeRow = dialog->WayItems()[0]["nType"] == 22 ? 1 : 2;
  EXPECT_EQ(dialog->WayItems()[lateFeeRow - 1]["nType"], 22);
  // Grid row 0 holds the headings, so an item's row is its index plus one.
  EXPECT_EQ(dialog->Grid()->Cells(10, lateFeeRow), "7.50");
  EXPECT_EQ(dialog->Grid()->Cells(11, lateFeeRow), "7.50");
  // The two rows are 1 and 2, so 3 minus one of them gives the other.
  EXPECT_EQ(dialog->Grid()->Cells(10, 3 - lateFeeRow), "250.00");
  EXPECT_EQ(dialog->Grid()->Cells(21, lateFeeRow), "单位职工减员");
  EXPECT_TRUE(dialog->btnExportZgmx->Enabled());
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_employee_list.png");
}

TEST_F(EmployeePageTest, ExportWritesTheGridIntoANewCopyAndNeverReplacesAFile) {
  ScriptStartUp("1", kConsentingAgency, "");
  Open();
  AddLeaver({"S2"});
  dialog->btnExportZgmxClick(nullptr);
  const std::string folder = world.services.folder.Path() + "/M7/Templates/Export";
  // A missing template is reported before any file name is asked for; no dialog hook is set yet.
  EXPECT_EQ(world.Messages(), Texts{"缺少文件：" + folder + "/通用导出模板.xlsx"});
  // An empty workbook serves as the template, so every cell read back below was written by the
  // export.
  auto book = office::NewWorkbook();
  book->AddSheet("Sheet1");
  std::string error;
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(book->SaveAs(folder + "/通用导出模板.xlsx", error)) << error;
  // The chosen extension is in capitals, and the files written end in .xlsx.
  const std::string chosen = world.services.folder.Path() + "/职工明细.XLSX";
  const std::string first = world.services.folder.Path() + "/职工明细.xlsx";
  const std::string second = world.services.folder.Path() + "/职工明细(1).xlsx";
  vcl::SetFileDialogHook([chosen](vcl::TOpenDialog& dialog) {
    dialog.SetFileName(chosen);
    return true;
  });
  // Both exports choose the same name. The second finds the first file in place and writes to a
  // name with (1) added.
  dialog->btnExportZgmxClick(nullptr);
  dialog->btnExportZgmxClick(nullptr);
  vcl::SetFileDialogHook(nullptr);
  EXPECT_EQ(world.Messages(), (Texts{"导出成功：" + first, "导出成功：" + second}));
  const json rows = testing::ReadSheetWithOpenpyxl(second, world.services.folder.Path() + "/rows.json");
  // One heading row and the leaver's two rows.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1], "姓名");
  EXPECT_EQ(rows[0][22], "核验状态");
  EXPECT_EQ(rows[1][1], "王五");
  EXPECT_EQ(rows[2][3], "C3");
  // The first file still reads the same after the second export.
  EXPECT_EQ(testing::ReadSheetWithOpenpyxl(first, world.services.folder.Path() + "/rows1.json"), rows);
}

TEST_F(EmployeePageTest, AnEmptyListIsNotCollected) {
  ScriptStartUp("1", kConsentingAgency, "");
  Open();
  common::TWaitHint hint("正在处理");
  // Refuses an empty list with a message instead of building an application without employees.
  EXPECT_FALSE(dialog->CollectEmployeeApplications(hint));
  EXPECT_EQ(world.Messages(), Texts{"无可退（抵）费职工明细"});
  // The hint object is still alive here, so the refusal itself must have taken the hint off the
  // screen.
  EXPECT_FALSE(world.services.host.platform->WaitHint().visible);
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_employee_page.png");
}

}  // namespace
}  // namespace velquor
