// The receipt page of the new-application dialog against a scripted refund service and declaration
// manager: a search shows whole receipts under one box with their invalid lines grey and stops when the
// query parameters that choose its declared-list road fail to load, ticking takes a receipt whole or not
// at all, the header box refuses while a line is invalid, and "next" hands the ticked lines on as
// applications.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_syspzxx.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_company_service.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"
#include "velquor/refund/receipt_matching.h"
#include "velquor/refund/refund_submission_step.h"
#include "velquor/refund/tests/fake_tfgl_service.h"

namespace velquor {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

// Builds one row as the receipt query returns it. Only dzsphm, yzpzxh, hzmxxh, skzlDm and zsuuid
// vary, so tests tell rows apart by them. The fixed JG01 and DW01 are the pair the fixture
// selects.
json PaidLine(const std::string& dzsphm, const std::string& yzpzxh, const std::string& hzmxxh,
              const std::string& skzlDm, const std::string& zsuuid) {
  return {{"dzsphm", dzsphm},   {"zsuuid", zsuuid},       {"yzpzxh", yzpzxh},      {"hzmxxh", hzmxxh},
          {"skzlDm", skzlDm},   {"zsxmDm", "10201"},      {"zspmDm", "102010700"}, {"zszmDm", ""},
          {"yzpzzlDm", "BDA0610222"}, {"skssqq", "2026-03-01"}, {"skssqz", "2026-03-31"}, {"se", "1200.5"},
          {"jkfsrq", "2026-04-15 10:00:00"}, {"syktdje", "100.00"}, {"sbjbjgDm", "JG01"}, {"sbh", "DW01"},
          {"skssswjgDm", "13101"}};
}

// Gives each test a shown dialog over fakes, with nothing searched yet. The polls are keyed by
// submit, S1 for the first and S2 for the second, so the order in which a search submits its
// queries decides which answer each one reads.
class ReceiptPageTest : public ::testing::Test {
protected:
  // The order matters: services are registered first, then the accessors are released so that
  // later lookups meet these fakes, and the dialog is created last.
  ReceiptPageTest() : scopedClock(clock) {
    auto& library = services.library;
    library->Register(common::ITfglServiceIntf::IID, service.Get());
    library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
    library->Register(host::IHdsbMgr::IID, declarations.Get());
    library->Register(host::ICompanyService::IID, companies.Get());
    common::ReleaseServiceAccessors();
    company->SetDjxh("10113101000012345678");
    SelectedSbjbjgDwbh() = {"JG01", "DW01"};
    // Receipt D1 has a principal, its late fee and a second principal; D2 one undeclared line; D3 is
    // under check and leaves.
    service->polls["S1"] = {1, 0,
                            json::array({PaidLine("D2", "V9", "1", "10", "z4"), PaidLine("D1", "V1", "1", "20", "z2"),
                                         PaidLine("D1", "V1", "1", "10", "z1"), PaidLine("D1", "V1", "2", "10", "z3"),
                                         PaidLine("D3", "V3", "1", "10", "z5")})};
    service->polls["S2"] = {0, 0, json::array({{{"zsuuid", "z5"}, {"hyzt", "00"}}})};
    service->polls["S3"] = {0, 0, json::array({{{"yzpzxh", "V9"}, {"hzmxxh", "1"}, {"sbfjflb", "01"}}})};
    service->polls["S4"] = {0, 0, json::array({{{"yzpzxh", "V1"}, {"hzmxxh", "1"}, {"sbfjflb", "00"}}})};
    declarations->Script().Load(
        {{"LoadDeclaredYear", {{"result", true}}},
         {"MatchReceipt",
          {{"out", {{"details", json::array({{{"yzpzxh", "V1"}, {"hzmxxh", "1"}, {"bctdse", "100.00"}},
                                            {{"yzpzxh", "V1"}, {"hzmxxh", "2"}, {"bctdse", "100.00"}}})}}}}}},
        "hdsbMgr", {});
    RefundCaches caches;
    caches.taxOffices = json::array({{{"skssswjgDm", "13101"}}});
    caches.bankAccounts = json::array({{{"yhzh", "6222000011112222"}}});
    caches.applicationReasons = json::array();
    dialog = vcl::Create<TfrmNewDwtfsq>(nullptr);
    // The one pzzlList entry reaches the service as a joined text: BDA0610222 and 01 become
    // "BDA0610222|01". The "3" is the payer kind that sends matching and year loading to IHdsbMgr.
    dialog->SetArguments({{"pzzlList", json::array({{{"pzzl_dm", "BDA0610222"}, {"sylx_dm", "01"}}})}}, "3", 1,
                         caches);
    dialog->SetBounds(0, 0, 1100, 620);
    dialog->Show();
  }
  // The dialog has no owner, so it is freed here. The submission step is global and one test
  // installs a lambda that refers to its own locals, so it must be cleared before another test
  // runs.
  ~ReceiptPageTest() override {
    dialog->Free();
    SetRefundSubmissionStep(nullptr);
  }

  // Sets both month fields, then calls the click handler directly, so the search has run when this
  // returns.
  void Search(const std::string& start, const std::string& end) {
    dialog->dtSptfFkssqq->SetText(start);
    dialog->dtSptfFkssqz->SetText(end);
    dialog->btnSearchSptfClick(nullptr);
  }
  grid::TAdvStringGrid& Grid() { return *dialog->Grid(); }
  // Reads the box column with the header as entry 0. The state starts false for every row, so a
  // row for which the grid sets nothing reads as "-".
  Texts Ticks() {
    Texts ticks;
    for (int row = 0; row < Grid().RowCount(); ++row) {
      bool state = false;
      Grid().GetCheckBoxState(0, row, state);
      ticks.push_back(state ? "x" : "-");
    }
    return ticks;
  }
  // Clicks through the driver and not by setting the state, so the grid's own click handling
  // decides whether a tick is accepted.
  void ClickBox(int row) { driver.ClickCell(*dialog, "grdWay", 0, row); }
  // Empties the journal after reading it, so each call returns only what was shown since the
  // previous one.
  Texts Warnings() {
    Texts texts;
    for (const auto& record : services.host.ui->Journal()) texts.push_back(record.text);
    services.host.ui->ClearJournal();
    return texts;
  }

  // Members are built in declaration order: the clock must precede the scope that installs it, and
  // the journal must precede the scripted components that receive it.
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
  testing::ViewServices services;
  vcl::driver::TestDriver driver;
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<testing::FakeTfglService> service = rtl::MakeCom<testing::FakeTfglService>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  rtl::ComPtr<host::ScriptedHdsbMgr> declarations = rtl::MakeCom<host::ScriptedHdsbMgr>(journal);
  rtl::ComPtr<host::ScriptedCompanyService> companies = rtl::MakeCom<host::ScriptedCompanyService>(journal);
  TfrmNewDwtfsq* dialog = nullptr;
};

TEST_F(ReceiptPageTest, AnEndMonthBeforeTheStartAsksNothing) {
  Search("2026-05", "2026-04");
  EXPECT_EQ(Warnings(), Texts{"费款所属期止须大于等于费款所属期起。"});
  EXPECT_TRUE(service->submits.empty());
}

// Follows one full search from the request arguments to the grid cells and row colours.
TEST_F(ReceiptPageTest, ASearchShowsWholeReceiptsWithTheirInvalidLinesGrey) {
  Search("2026-01", "2026-03");
  ASSERT_EQ(service->submits.size(), 4u);
  // The months are widened to whole days: 2026-01 starts on the 1st and 2026-03 ends on the 31st.
  EXPECT_EQ(service->submits[0]["args"]["skssqq"], "2026-01-01");
  EXPECT_EQ(service->submits[0]["args"]["skssqz"], "2026-03-31");
  EXPECT_EQ(service->submits[0]["args"]["xtgnDm"], "SBF00001A0700059");
  EXPECT_EQ(service->submits[0]["args"]["pzzlDm"], "BDA0610222|01");
  // Declared data is loaded by calendar year, so a search for January to March asks for 2026-01 to
  // 2026-12.
  EXPECT_EQ(journal->CallsOf("IHdsbMgr.LoadDeclaredYear")[0].arguments,
            (json{"", "", "", "", "2026-01", "2026-12"}));
  // Five rows are the header, three lines of D1 and one of D2. The poll listed D2 first, so the
  // order below also proves the sorting.
  ASSERT_EQ(Grid().RowCount(), 5);
  Texts receipts;
  for (int row = 1; row < 5; ++row) receipts.push_back(Grid().Cells(1, row));
  EXPECT_EQ(receipts, (Texts{"D1", "D1", "D1", "D2"}));
  // The box cell of D1 covers its three lines, while D2 has a single line and needs no merge.
  EXPECT_EQ(Grid().CellSpan(0, 1).Y, 3);
  EXPECT_FALSE(Grid().IsMergedCell(0, 4));
  EXPECT_EQ(Grid().Cells(6, 1), "单位社保费日常申报《社会保险费缴费申报表（适用单位缴费人）》");
  EXPECT_EQ(Grid().Cells(8, 1), "2026-03至2026-03");
  EXPECT_EQ(Grid().Cells(9, 1), "1,200.50");
  EXPECT_EQ(Grid().Cells(10, 1), "2026-04-15");
  const json& shown = dialog->ShownReceipts();
  EXPECT_EQ(shown[3]["errMsg"], kReceiptWithoutDetail);
  for (const auto& line : shown) {
    if (line["zsuuid"] == "z2") { EXPECT_EQ(line.value("isZnj", false), true); }
    if (line["yzpzxh"] == "V1" && line["hzmxxh"] == "1") { EXPECT_EQ(line.value("jhsx", ""), "00"); }
  }
  vcl::TBrush brush;
  vcl::TFont font;
  // The handler takes the row before the column: row 4 is the invalid D2 and turns grey, row 1
  // belongs to the valid D1 and stays white.
  Grid().OnGetCellColor(nullptr, 4, 2, {}, brush, font);
  EXPECT_EQ(brush.Color(), 15724787);
  Grid().OnGetCellColor(nullptr, 1, 2, {}, brush, font);
  EXPECT_EQ(brush.Color(), 16777215);
  EXPECT_TRUE(Warnings().empty());
}

// The parameters are needed before a road can be chosen, so neither declared-list operation may
// have been called, and the result filter stays disabled with nothing to filter.
TEST_F(ReceiptPageTest, AFailedLoadOfTheQueryParametersStopsTheSearchWithItsText) {
  syspzxx->cxkxtcsFailure = "请求编号：0217不存在";
  Search("2026-03", "2026-03");
  EXPECT_EQ(Warnings(), Texts{"请求编号：0217不存在"});
  EXPECT_TRUE(journal->CallsOf("IHdsbMgr.LoadDeclaredYear").empty());
  EXPECT_TRUE(journal->CallsOf("IHdsbMgr.RequestDeclaredList").empty());
  EXPECT_TRUE(dialog->ShownReceipts().empty());
  EXPECT_FALSE(dialog->btnSptfResultSearch->Enabled());
}

// The switch is given as a lowercase "y" and must still count as on. The year is then requested as
// a list and fetched by its serial, and the direct year load is not used at all.
TEST_F(ReceiptPageTest, TheDeclaredListSwitchOfTheQueryParametersRequestsTheLists) {
  syspzxx->cxkxtcs["SBF_SB_DWZG_HDSBZS_SJBL_SFKQ_KG"] = "y";
  declarations->Script().Load(
      {{"RequestDeclaredList", {{"out", {{"serial", "Y2026"}}}}}, {"FetchDeclaredList", {{"result", 0}}}}, "hdsbMgr",
      {});
  Search("2026-03", "2026-03");
  const auto requests = journal->CallsOf("IHdsbMgr.RequestDeclaredList");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].arguments, (json{"3", "2026-01", "2026-12"}));
  EXPECT_TRUE(journal->CallsOf("IHdsbMgr.LoadDeclaredYear").empty());
}

TEST_F(ReceiptPageTest, ReceiptsAreTickedWholeAndTheHeaderRefusesWhileALineIsInvalid) {
  Search("2026-03", "2026-03");
  ClickBox(1);
  EXPECT_EQ(Ticks(), (Texts{"-", "x", "x", "x", "-"}));
  // Refusing D2 must leave the ticks of D1 alone, and the warning is the line's own reason.
  ClickBox(4);
  EXPECT_EQ(Ticks(), (Texts{"-", "x", "x", "x", "-"}));
  EXPECT_EQ(Warnings(), Texts{kReceiptWithoutDetail});
  // The header box is all or nothing: the invalid D2 makes it refuse, without ticking or clearing
  // anything.
  ClickBox(0);
  EXPECT_EQ(Ticks(), (Texts{"-", "x", "x", "x", "-"}));
  EXPECT_EQ(Warnings(), Texts{"存在税票没有找到对应的申报明细信息、或未匹配到社保费适用类型，不可全部勾选。"});
  ClickBox(1);
  EXPECT_EQ(Ticks(), (Texts{"-", "-", "-", "-", "-"}));
  // The filter refills the grid with every box unticked.
  ClickBox(1);
  dialog->isDzsphm_sptf->SetText("D1");
  dialog->btnSptfResultSearchClick(nullptr);
  EXPECT_EQ(Ticks(), (Texts{"-", "-", "-", "-"}));
}

TEST_F(ReceiptPageTest, AnInvalidLineInsideAReceiptKeepsTheWholeReceiptUnticked) {
  declarations->Script().Load(
      {{"MatchReceipt",
        {{"out", {{"details", json::array({{{"yzpzxh", "V1"}, {"hzmxxh", "1"}, {"bctdse", "100.00"}}})}}}}}},
      "hdsbMgr", {});
  Search("2026-03", "2026-03");
  ASSERT_EQ(Grid().CellSpan(0, 1).Y, 3);
  ClickBox(1);
  EXPECT_EQ(Ticks(), (Texts{"-", "-", "-", "-", "-"}));
  EXPECT_EQ(Warnings(), Texts{kReceiptWithoutDetail});
}

TEST_F(ReceiptPageTest, NextHandsTheTickedReceiptOnAndDropsItOnceSaved) {
  Search("2026-03", "2026-03");
  dialog->btnNextClick(nullptr);
  EXPECT_EQ(Warnings(), Texts{"请先选择退费的税票信息。"});

  ClickBox(1);
  json handed;
  // The step copies the applications out and reports each tdsfuuid as saved. Those ids are how the
  // dialog learns which receipts to drop, so without them D1 would have no reason to leave.
  SetRefundSubmissionStep([&](const RefundSubmissionRequest& request, json& savedIds) {
    handed = request.applications;
    for (const auto& application : request.applications) savedIds.push_back(application["jbxxqForm"]["tdsfuuid"]);
    return true;
  });
  dialog->btnNextClick(nullptr);
  // The three lines of D1 become three rows of one application. D2 was not ticked, so it stays and
  // moves up to row 1.
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0]["sbftfmxGrid"].size(), 3u);
  EXPECT_EQ(dialog->ShownReceipts().size(), 1u);
  EXPECT_EQ(Grid().Cells(1, 1), "D2");
}

}  // namespace
}  // namespace velquor
