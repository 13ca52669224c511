// The construction project's self-declaration view through the plug-in's view centre, on the virtual
// clock: one project listed at once, a declared project offered "添加" under P = 3 and a second add
// refused, an added amount of -5 stored as 0 and refused at 计算, 1200 calculated and declared with the
// three outcome texts (reload after success and processing, none after failure), the cost edit for P = 1,
// the refusals of the listing, and the history through the detail list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_cjdw_sbf_sb.h"
#include "host/scripted/scripted_company_service.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/kernel/timer.h"
#include "velquor/construction/gcxm_sbf_sb/gcxm_sbf_sb_view.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/payment_test_world.h"
#include "velquor/core/view_registry.h"
#include "velquor/widgets/show_detail_list.h"

namespace velquor {
namespace {

// Project() puts this code in zgswjgDm and Outcome() keys the scripted outcomes by it, so the two
// must agree for a declaration to meet its outcome.
constexpr char kOffice[] = "14403050000";

// Only the id and the amounts vary between projects. The start date is given without dashes and
// the end date with them, so the view gets both forms. The jfbl of 0.015 is what the pay grid
// shows as 1.5%.
nlohmann::json Project(const std::string& id, nlohmann::json amounts) {
  return {{"gcxmId", id},           {"gcxmMc", "南山科技园" + id}, {"xmhtbh", "HT-" + id}, {"dwbh", "DW003"},
          {"xmksrq", "20260101"},   {"xmjsrq", "2026-12-31"},      {"sbjbjgDm", "440305000"},
          {"lxdz", "深圳市南山区科技园"}, {"gczzj", "5000000"},     {"zgswjgDm", kOffice},
          {"sbywxtbm", "APP4403"},  {"zsxmDm", "10204"},           {"zspmDm", "102040700"},
          {"zszmDm", ""},           {"xzid", "XZ1"},               {"jfbl", "0.015"},
          {"jeIdList", {"J1"}},     {"yqIdList", nlohmann::json::array()},
          {"jeList", std::move(amounts)}, {"yqList", nlohmann::json::array()}};
}

// An array of one amount that already has a sbrq. The P = 1 test uses -1 with an empty sbrq for
// the opposite case.
nlohmann::json DeclaredCost() {
  return {{{"djlx", "01"}, {"zjjeId", "J1"}, {"zjje", "5000000"}, {"sbrq", "2026-01-10 10:00:00"}}};
}

class GcxmSbfSbViewTest : public ::testing::Test {
protected:
  GcxmSbfSbViewTest() : scopedClock(clock) {
    RegisterViewClass(&TFrm_GcxmSbfSB::StaticClass(), ViewId(kGcxmSbfSbMenuCode));
    world.services.library->Register(host::ICjdwSbfSbIntf::IID, component.Get());
    world.services.library->Register(host::ICompanyService::IID, companyService.Get());
    // Drops accessors cached earlier, so that the next request reaches the scripted components
    // registered just above.
    common::ReleaseServiceAccessors();
    Projects({Project("GC2026101", DeclaredCost())}, 3);
    Outcome({{"feedback", {{{"sbzt", 0}}, {{"sbzt", 1}}}}});
  }
  // The view is freed here, while the clock, the world and the scripted services still exist; the
  // members are destroyed only after this body. The pointer is still null when a test failed to
  // open its view.
  ~GcxmSbfSbViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // A vector, as one braced project would otherwise be copied instead of listed.
  void Projects(const std::vector<nlohmann::json>& projects, int mode) {
    companyService->Load({{"constructionProjects", nlohmann::json(projects)}, {"projectCollectMode", mode}}, "companyService");
  }
  void Outcome(const nlohmann::json& outcome) {
    component->Load({{"declarationOutcomes", {{kOffice, outcome}}}}, "cjdwSbfSbIntf");
  }
  // Script the projects and services before calling this, as it waits for the first load. A failed
  // ASSERT leaves only this function, so the test body would still go on.
  void Open() {
    view = testing::MenuView<TFrm_GcxmSbfSB>(kGcxmSbfSbMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 760);
    view->Show();
    WaitForLoad(1);
  }
  // A load is over when the view's timer is off and the journal holds exactly this many update
  // calls. The count runs from the last Clear() of the journal: the reload in the first test is
  // number 2, while the outcome loop clears it and waits for 1 each time. One call too many also
  // ends in a timeout.
  void WaitForLoad(size_t updates) {
    ASSERT_TRUE(world.driver.WaitUntil(
        [&] { return !view->tmrInit->Enabled() && Calls("ICompanyService.UpdateConstructionProjects").size() == updates; },
        5000));
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.journal->CallsOf(operation);
  }
  // Adds an amount and calculates; the messages shown.
  std::vector<std::string> AddAndCalculate(const std::string& amount) {
    world.driver.EditCell(*view, "grdPj", 2, 1, amount);
    world.driver.Click(*view->btnCalc);
    // Reading the messages also takes them away, which the successive exact comparisons in the
    // tests depend on.
    return world.Messages();
  }

  // The fraction 0.4 of a day is 09:36. Member order matters: scopedClock needs clock, and the two
  // scripted services need the journal of world, so each stands after what it uses.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.4};
  rtl::ScopedClock scopedClock;
  testing::PaymentWorld world;
  rtl::ComPtr<host::ScriptedCjdwSbfSb> component = rtl::MakeCom<host::ScriptedCjdwSbfSb>(world.journal);
  rtl::ComPtr<host::ScriptedCompanyService> companyService =
      rtl::MakeCom<host::ScriptedCompanyService>(world.journal);
  TFrm_GcxmSbfSB* view = nullptr;
};

// Each step opens the next: adding enables the calculation, and a calculation that succeeds
// enables the declaration.
TEST_F(GcxmSbfSbViewTest, AnAddedAmountIsEnteredCalculatedAndDeclared) {
  Open();
  EXPECT_EQ(view->cbbGcxmId->Items().Count(), 1);  // one project: no "请选择"
  EXPECT_EQ(view->edtXmId->Text(), "GC2026101");
  EXPECT_EQ(view->edtKsrq->Text(), "2026-01-01");
  EXPECT_EQ(view->edtSbJbJg->Text(), "深圳市社会保险基金管理局南山分局");
  EXPECT_EQ(view->edtXmZj->Text(), "5000000.00");
  EXPECT_TRUE(view->btnAdd->Visible());
  EXPECT_FALSE(view->btnCalc->Enabled());
  EXPECT_TRUE(view->btnHistory->Enabled());

  world.driver.Click(*view->btnAdd);
  world.driver.Click(*view->btnAdd);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"您已添加一条追加金额记录，不可再添加。"});
  EXPECT_EQ(view->AmountGrid()->Cells(1, 1), "1");
  EXPECT_TRUE(view->btnCalc->Enabled());

  EXPECT_EQ(AddAndCalculate("-5"), std::vector<std::string>{"追加金额必须大于0。"});
  EXPECT_EQ((*view->Project())["jeList"][0]["zjje"], "0");
  // The refusal comes before the service is asked, so no fee call is recorded.
  EXPECT_TRUE(Calls("ICompanyService.CalculateProjectFee").empty());

  // The typed thousands separator is accepted. The cell shows the formatted amount, while the
  // project keeps the plain number.
  EXPECT_EQ(AddAndCalculate("1,200"), std::vector<std::string>{});
  EXPECT_EQ(view->AmountGrid()->Cells(2, 1), "1,200.00");
  EXPECT_EQ((*view->Project())["jeList"][0]["zjje"], "1200");
  // The heading row and one fee row; its fee is 1200 × 0.015 = 18.00.
  ASSERT_EQ(view->PayGrid()->RowCount(), 2);
  EXPECT_EQ(view->PayGrid()->Cells(1, 1), "工伤保险费");
  EXPECT_EQ(view->PayGrid()->Cells(6, 1), "1,200.00");
  EXPECT_EQ(view->PayGrid()->Cells(7, 1), "1.5%");
  EXPECT_EQ(view->PayGrid()->Cells(8, 1), "18.00");
  EXPECT_TRUE(view->btnTjsb->Enabled());

  world.driver.Click(*view->btnTjsb);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"申报成功！可在“工程项目社保费申报记录”页面中查看记录！"});
  const auto sent = Calls("ICjdwSbfSbIntf.SubmitDeclaration");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].arguments[2], 1);
  EXPECT_EQ(sent[0].arguments[1]["items"], 1);
  // The fixture's feedback is 0, then 1: the first query finds the declaration still processing
  // and the second ends the polling.
  EXPECT_EQ(Calls("ICjdwSbfSbIntf.FetchSubmitResult").size(), 2u);
  WaitForLoad(2);  // loaded again
}

TEST_F(GcxmSbfSbViewTest, OutcomesOfTheDeclaration) {
  struct Case {
    const char* name;
    nlohmann::json outcome;
    std::string text;
    size_t fetches;
    bool reload;
    uint64_t waitedSeconds;  // a second before the first query and after each one still at 0
  };
  // The waits follow from the queries. Still processing: 1 second before the first query plus 90
  // answers of 0 gives 91, the single feedback entry serving all 90. Failed: the first query
  // already ends it, so 1. Declared at once and not sent: no query and no wait.
  const Case cases[] = {
      {"declared at once", {{"sbzt", 1}, {"feedback", {{{"sbzt", 1}}}}},
       "申报成功！可在“工程项目社保费申报记录”页面中查看记录！", 0, true, 0},
      {"still processing", {{"feedback", {{{"sbzt", 0}}}}},
       "申报处理中！请在“工程项目社保费申报记录”页面重新获取申报状态！", 90, true, 91},
      {"failed", {{"feedback", {{{"sbzt", 2}, {"message", "工程项目已注销"}}}}},
       "申报失败！失败原因：工程项目已注销。申报失败的申报信息请返回主界面后重新提交申报", 1, false, 1},
      {"not sent", {{"sent", false}, {"error", "10042 网络超时"}}, "10042 网络超时", 0, false, 0},
  };
  // One view serves all four cases, so each pass must leave it ready for the next.
  Open();
  for (const Case& each : cases) {
    Outcome(each.outcome);
    // Makes the fetch and update counts below start from zero for this case.
    world.journal->Clear();
    world.driver.Click(*view->btnAdd);
    // This also empties the messages, so the check after the declaration sees only its own text,
    // even if the add was refused because a failed case left its row standing.
    AddAndCalculate("1200");
    ASSERT_TRUE(view->btnTjsb->Enabled()) << each.name;
    const uint64_t before = clock.TickCount64();
    world.driver.Click(*view->btnTjsb);
    const uint64_t waited = clock.TickCount64() - before;
    // The wait must lie within one second above the expected value; 91 seconds allows 91000 to
    // 91999 ticks.
    EXPECT_GE(waited, each.waitedSeconds * 1000) << each.name;
    EXPECT_LT(waited, each.waitedSeconds * 1000 + 1000) << each.name;
    EXPECT_EQ(world.Messages(), std::vector<std::string>{each.text}) << each.name;
    EXPECT_EQ(Calls("ICjdwSbfSbIntf.FetchSubmitResult").size(), each.fetches) << each.name;
    // An enabled timer right after the message is the pending reload. It has to finish before the
    // next case clears the journal and uses the buttons.
    EXPECT_EQ(view->tmrInit->Enabled(), each.reload) << each.name;
    if (each.reload) WaitForLoad(1);
  }
}

TEST_F(GcxmSbfSbViewTest, CostEditForP1AndRefusedListings) {
  // A cost not declared yet: under P = 1 it leaves the cost field editable instead of offering an
  // added amount.
  nlohmann::json openCost = {{{"djlx", "01"}, {"zjjeId", "J1"}, {"zjje", "-1"}, {"sbrq", ""}}};
  Projects({Project("GC2026101", openCost), Project("GC2026102", DeclaredCost()), Project("GC2026103", {})}, 1);
  component->Load({{"assessedProjectIds", {"GC2026103"}}}, "cjdwSbfSbIntf");
  world.SetArea("31");
  Open();
  // With several projects nothing is chosen at first, and the history stays disabled.
  EXPECT_EQ(view->cbbGcxmId->Text(), "请选择");
  EXPECT_FALSE(view->btnHistory->Enabled());
  // Picking by name moves the id list to the same project.
  world.driver.Pick(*view, "cbbGcxmMc", "南山科技园GC2026101");
  EXPECT_EQ(view->cbbGcxmId->Text(), "GC2026101");
  EXPECT_FALSE(view->btnAdd->Visible());
  EXPECT_FALSE(view->edtXmZj->ReadOnly());
  view->edtXmZj->SetText("6,000,000");
  // Setting the text moves no focus, so the exit handler is called directly. It stores the cost
  // with two decimals in gczzj but without them in the amount.
  view->edtXmZjExit(nullptr);
  EXPECT_EQ((*view->Project())["gczzj"], "6000000.00");
  EXPECT_EQ((*view->Project())["jeList"][0]["zjje"], "6000000");
  world.driver.Click(*view->btnCalc);
  EXPECT_TRUE(view->btnTjsb->Enabled());
  view->edtXmZjExit(nullptr);  // unchanged: the declaration stays possible
  EXPECT_TRUE(view->btnTjsb->Enabled());

  world.driver.Pick(*view, "cbbGcxmId", "GC2026102");  // declared, P 1
  world.driver.Pick(*view, "cbbGcxmId", "GC2026103");  // assessed
  // Both refusals are read at once, in the order of the picks.
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"无可申报的工程项目信息。", "该工程项目存在征集信息，不支持自行申报。"}));
  EXPECT_EQ(Calls("ICjdwSbfSbIntf.QueryAssessedProjectIds")[0].arguments[0],
            nlohmann::json({{"djxh", "10114403000046211548"}}));
}

TEST_F(GcxmSbfSbViewTest, HistoryInTheDetailList) {
  // The record has a rate that is no number and lacks several fields: the rate is shown as 0%, the
  // absent values as empty text or 0.00, and the time is cut from fkssqq but kept in lrrq.
  component->Load({{"declarationHistory",
                    {{"GC2026101",
                      {{{"zsxmDm", "10204"}, {"zspmDm", "102040700"}, {"zszmDm", ""}, {"fkssqq", "2026-01-01 00:00:00"},
                        {"jfjs", "1200"}, {"jfbl", "abc"}, {"yjfe", "18"}, {"lrrq", "2026-02-01 09:30:00"},
                        {"jhsx", "03"}}}}}}},
                  "cjdwSbfSbIntf");
  Open();
  std::vector<std::string> cells;
  // Must be set before the click, which returns only after the modal list has closed. The cells
  // are copied while the form exists, and the cast throws if another form appears.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& list = dynamic_cast<Tfrm_ShowDetailList&>(form);
    for (int col = 0; col < list.Grid()->ColCount(); ++col) cells.push_back(list.Grid()->Cells(col, 1));
    form.Close();
  });
  world.driver.Click(*view->btnHistory);
  EXPECT_EQ(cells, (std::vector<std::string>{"1", "工伤保险费", "工伤保险", "", "2026-01-01",
                                             "", "1,200.00", "0%", "18.00", "0.00", "0.00", "2026-02-01 09:30:00", "03"}));
  // Without a record for the project, a message appears instead of the list.
  component->Load({{"declarationHistory", nlohmann::json::object()}}, "cjdwSbfSbIntf");
  world.driver.Click(*view->btnHistory);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"该工程项目ID无历史申报信息。"});
}

}  // namespace
}  // namespace velquor
