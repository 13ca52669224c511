// The online payment view: arrears grouped under one check box, the picked sums, rows in process, the
// query checks, and the pay click's refusals, its time-window rule, the reload, the home page's notices
// and the follow-up function.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_company_service.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/application.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "controls/nuv_check_box.h"
#include "velquor/payment/hj_confirm_dialog.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/payment/online_payment/online_payment_view.h"
#include "velquor/core/tests/fake_sbfjn_service.h"
#include "velquor/core/tests/payment_test_world.h"
#include "velquor/core/tests/fake_user_rights.h"
#include "win/window.h"
#include "win/window_class.h"

namespace velquor {
namespace {

constexpr char kViewOffice[] = "14403050000";

struct HomeNotice {
  win::UINT message;
  std::string text;
};
// The list is global because a window procedure is a plain function without access to the fixture.
// The fixture's constructor empties it, so that notices of one test do not count in the next.
std::vector<HomeNotice> homeNotices;

// Plays the home page for the two notice messages. The text is copied into a string at once, since
// the pointer belongs to the sender; everything else goes to the default procedure.
win::LRESULT HomePageProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == kHomePageTodoMessage || message == kHomePageReminderMessage) {
    homeNotices.push_back({message, reinterpret_cast<const char*>(lParam)});
    return 0;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

// A row that passes the rules unless a test changes it: the deadline in 2099 keeps it from being
// overdue, and all rows share one office, agency and insurance type. With sjly 01 and a type set,
// CheckJfqx does look at it once its switch is on.
nlohmann::json Arrear(const std::string& yzpzxh, const std::string& qfje, const std::string& znjje) {
  return {{"qfje", qfje},        {"znjje", znjje},       {"kkztdm", "04"},        {"skssqq", "2026-11-01"},
          {"skssqz", "2026-11-30"}, {"jkqx", "2099-12-15"}, {"xzlxDm", "110"},       {"zsxmDm", "10201"},
          {"zspmDm", "102010700"}, {"hsjg", kViewOffice},     {"sbjbjgDm", "440305000"}, {"sbbm", "DW001"},
          {"yzpzxh", yzpzxh},     {"yzpzmxxh", "1"},      {"sjly", "01"}};
}

// Each test gets its own scripted services, a window in the role of the home page and, through
// Open, a view that has finished its first load.
class OnlinePaymentViewTest : public ::testing::Test {
protected:
  OnlinePaymentViewTest() {
    RegisterViewClass(&TFrmOnlinePayment::StaticClass(), ViewId(kOnlinePaymentMenuCode));
    auto& library = world.services.library;
    library->Register(host::IHdsbMgr::IID, declarations.Get());
    library->Register(host::ICompanyService::IID, companies.Get());
    library->Register(common::ISbfjnService::IID, static_cast<common::ISbfjnService*>(deposits.Get()));
    library->Register(common::IUserRightsService::IID, rights.Get());
    companies->Script().Load({{"GetDwbhListAll", {{"out", {{"list", {"DW001"}}}}}}}, "companyService", {});
    win::WNDCLASS wc;
    wc.lpfnWndProc = &HomePageProc;
    wc.lpszClassName = "TestHomePage";
    win::RegisterClass(wc);
    homePage = win::CreateWindowEx(0, "TestHomePage", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    // The handle is published as a shared value, which is how the view's notices find their way to
    // HomePageProc.
    world.SharedValues()->SetInt("homepage_handle", static_cast<int32_t>(homePage));
    homeNotices.clear();
  }
  ~OnlinePaymentViewTest() override {
    // The view goes first, while the services and the window it may still use exist. A test that
    // frees the view itself must set the pointer to null, or it would be freed twice.
    if (view != nullptr) view->Free();
    win::DestroyWindow(homePage);
    win::UnregisterClass("TestHomePage", 0);
    common::FinalizeHostProtocol();
  }

  // Scripts the answer to the arrears query, shows the view and returns once the first load has
  // run. A test that needs other settings must make them before this call, because the view reads
  // them while it is created.
  void Open(const nlohmann::json& arrears) {
    world.Script({{"LoadQfxxList", {{"result", true}, {"out", {{"arrears", arrears}}}}},
                  {"LoadSfxyList", {{"result", true}, {"out", {{"agreements", nlohmann::json::array()}}}}}});
    view = testing::MenuView<TFrmOnlinePayment>(kOnlinePaymentMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 700);
    view->Show();
    // The first load is posted by FormShow and comes after a pause, so the query is not yet made
    // when Show returns.
    ASSERT_TRUE(world.driver.WaitUntil([&] { return !world.Calls("LoadQfxxList").empty(); }, 2000));
    // The predicate is never true, so this simply lets the message loop run for 300 ms: the query
    // having been called does not yet mean that the grid is filled.
    world.driver.WaitUntil([] { return false; }, 300);
  }
  grid::TAdvStringGrid& Grid() { return *view->Grid(); }
  // The captions in the order rows listed, rows picked, arrears sum, late fee sum and grand total.
  std::vector<std::string> Summary() {
    return {view->lblZs->Caption(), view->lblYxsl->Caption(), view->lblZje->Caption(), view->lblZnj->Caption(),
            view->lblHj->Caption()};
  }
  // Answers yes to the first question and passes the security dialog.
  void AgreeAndPassSecurity() {
    // Both answers are queued ahead, because btnljjkClick runs through its dialogs without
    // returning to the test. Further dialogs have to be queued after this call, in the order they
    // appear.
    world.services.host.ui->QueueAnswer(1);
    world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
  }

  // The world must stay the first member: the services below are built with its journal, and
  // members are destroyed in reverse order, so it also outlives them.
  testing::PaymentWorld world;
  rtl::ComPtr<host::ScriptedHdsbMgr> declarations = rtl::MakeCom<host::ScriptedHdsbMgr>(world.journal);
  rtl::ComPtr<host::ScriptedCompanyService> companies = rtl::MakeCom<host::ScriptedCompanyService>(world.journal);
  rtl::ComPtr<testing::FakeSbfjnService> deposits = rtl::MakeCom<testing::FakeSbfjnService>();
  rtl::ComPtr<testing::FakeUserRights> rights = rtl::MakeCom<testing::FakeUserRights>();
  win::HWND homePage = 0;
  TFrmOnlinePayment* view = nullptr;
};

// Two rows of voucher A1 arrive with B2 between them. The view brings them together as rows 1 and
// 2 under one check box and puts B2, which is in process, in row 3; with the header that makes
// four rows.
TEST_F(OnlinePaymentViewTest, RowsOfOneVoucherShareACheckBoxAndRowsInProcessCannotBePicked) {
  auto inProcess = Arrear("B2", "50", "0");
  inProcess["yblsh"] = "YB001";
  Open(nlohmann::json::array({Arrear("A1", "1,000.10", "12.5"), inProcess, Arrear("A1", "200", "0")}));
  ASSERT_EQ(Grid().RowCount(), 4);
  EXPECT_TRUE(Grid().IsMergedCell(0, 1));
  EXPECT_EQ(Grid().CellSpan(0, 1).Y, 2);
  EXPECT_EQ(Grid().Cells(1, 1), "1,000.10");
  EXPECT_EQ(Grid().Cells(3, 1), "待缴费");
  EXPECT_EQ(Summary(), (std::vector<std::string>{"3", "0", "0.00", "0.00", "0.00"}));
  EXPECT_FALSE(view->btnljjk->Enabled());

  bool editable = true;
  // The grid's events take the row before the column, while Cells and IsMergedCell take the column
  // first. Row 3 is the one in process.
  Grid().OnCanEditCell(nullptr, 3, 0, editable);
  EXPECT_FALSE(editable);
  std::string hint;
  Grid().OnGetCellHint(nullptr, 3, 4, hint);
  EXPECT_EQ(hint, "处理中");

  // Setting the box changes only the grid; CheckRow then does what a user's click would start. One
  // box picks both A1 rows: 1,000.10 + 200 = 1,200.10, and with the late fee of 12.50 the total is
  // 1,212.60.
  Grid().SetCheckBoxState(0, 1, true);
  view->CheckRow(1, true);
  EXPECT_EQ(Summary(), (std::vector<std::string>{"3", "2", "1,200.10", "12.50", "1,212.60"}));
  EXPECT_TRUE(view->btnljjk->Enabled());
  Grid().SetCheckBoxState(0, 0, true);
  view->CheckRow(0, true);
  EXPECT_EQ(view->lblYxsl->Caption(), "3");
}

// The row hints (the bank's reply, "处理中") stay ten seconds once the view is made; the four date edits
// write in the house font.
TEST_F(OnlinePaymentViewTest, RowHintsStayTenSecondsAndTheDateEditsUseTheHouseFont) {
  // The application object is shared by all tests, so its old pause is put back at the end. The
  // value 2500 differs from the expected 10000, which shows that opening the view made the change.
  const int pauseBefore = vcl::Application->HintHidePause();
  vcl::Application->SetHintHidePause(2500);
  Open(nlohmann::json::array({Arrear("A1", "100", "0")}));
  EXPECT_EQ(vcl::Application->HintHidePause(), 10000);
  for (controls::TjwQuillonDateEdit* edit : {view->dtFkSsqq, view->dtFkSsqz, view->dtSbrqq, view->dtSbrqz}) {
    const vcl::TFont& font = edit->EditControl().Font();
    EXPECT_EQ(font.Name(), "微软雅黑") << edit->Name();
    EXPECT_EQ(font.Size(), 11) << edit->Name();
    // 3355443 is 0x333333, a dark grey with equal parts of red, green and blue.
    EXPECT_EQ(font.Color(), 3355443) << edit->Name();
  }
  vcl::Application->SetHintHidePause(pauseBefore);
}

// With the switch at N the header keeps its collapsed height and the expand label is hidden. The
// search handler is then called directly with only the start of a fee period.
TEST_F(OnlinePaymentViewTest, ConditionalQueryOffKeepsOnlyRefreshAndPayAndAHalfRangeIsRefused) {
  world.syspzxx->xtcs["ENABLE_CONDITIONAL_QUERYQFXX"] = "N";
  Open(nlohmann::json::array({Arrear("A1", "100", "0")}));
  EXPECT_EQ(view->pnlHead->Height(), 60);
  EXPECT_FALSE(view->lblExpand->Visible());
  // Reading the messages also empties the list, so the later comparison sees only what the search
  // itself reports.
  world.Messages();
  view->dtFkSsqq->SetText("2026-10");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"查询欠费信息失败：请选择费款所属期止"}));
  // The one call is the first load; the half range was refused before any query went out.
  EXPECT_EQ(world.Calls("LoadQfxxList").size(), 1u);
}

// Each case is built to reach one rule and pass those before it. Two offices make two groups,
// which CheckOneSwjg refuses; two vouchers of one office form a single group, which only
// CheckOneYzpzxh refuses, and only in areas such as 31.
TEST_F(OnlinePaymentViewTest, PayClickRefusesWhatTheRulesForbidAndSendsNothing) {
  struct {
    const char* name;
    const char* area;
    bool merged;
    std::string warning;
  } const refusalCases[] = {
      {"two offices", "4403", false,
       "本次提交的缴费信息存在多个主管税务机关，一次只能提交一个主管税务机关的缴费信息，请重新选择提交。"},
      {"two voucher numbers", "31", true, "单笔只能缴纳一个应征凭证序号的社保费，请核对后重新提交。"},
  };
  for (const auto& c : refusalCases) {
    world.SetArea(c.area);
    // A case with merged set writes N to the switch; the empty value of the other case counts as
    // on.
    world.syspzxx->xtcs["ENABLE_MERGE_PAYMENT"] = c.merged ? "N" : "";
    auto other = Arrear("A2", "100", "0");
    if (!c.merged) other["hsjg"] = "14403060000";
    Open(nlohmann::json::array({Arrear("A1", "100", "0"), other}));
    // Row 0 holds the header's check box, which picks all rows at once.
    Grid().SetCheckBoxState(0, 0, true);
    view->CheckRow(0, true);
    world.Messages();
    world.services.host.ui->QueueAnswer(1);
    view->btnljjkClick(nullptr);
    EXPECT_EQ(world.Messages(), (std::vector<std::string>{"扣费前请确认扣费险种、金额是否正确。", c.warning})) << c.name;
    // No dialog was opened, so the click ended at the rule, ahead of the security check.
    EXPECT_EQ(world.driver.ModalsShown().size(), 0u) << c.name;
    // The next case needs a view created under its own area and switch. The pointer is cleared so
    // that the destructor does not free the last view again.
    view->Free();
    view = nullptr;
  }
}

// The clock stands at 20 December 2026, 09:36, and the rule opens days 1 to 15. Its 00 applies
// because the period 2026-12-01 to 2026-12-31 contains the current month, so day 20 falls outside
// and the payment is refused.
TEST_F(OnlinePaymentViewTest, OutsideTheMonthsDeclarationWindowThePaymentIsRefused) {
  // The fraction 0.4 is the time of day: 0.4 of 24 hours is 09:36. The fixed clock must be in
  // place before the view opens and until the click is done.
  rtl::VirtualClock clock(rtl::EncodeDate(2026, 12, 20) + 0.4);
  rtl::ScopedClock scoped(clock);
  world.syspzxx->xtcs["ENABLE_SBJFQXJK"] = "Y";
  world.syspzxx->xtcs["ENABLE_MERGE_PAYMENT"] = "N";
  // The agency is the first code of the rule's list and equals the row's sbjbjgDm; otherwise
  // CheckJfqx would pass over the rule and the payment would go on.
  const nlohmann::json rule = {{"sbjbjgDmLb", {"440305000"}}, {"xzlxDm", "110"}, {"sqxz", "00"},
                               {"yxsbjfrqq", "1"}, {"yxsbjfrqz", "15"}};
  nlohmann::json script = {{"SyncSbjl", {{"result", true}}}, {"FillQfxxFromSbjl", {{"result", true}}}};
  script["QuerySbqxRules"] = {{"result", true}, {"out", {{"rules", nlohmann::json::array({rule})}}}};
  declarations->Load(script, "hdsbMgr");
  auto current = Arrear("A1", "100", "0");
  current["skssqq"] = "2026-12-01";
  current["skssqz"] = "2026-12-31";
  Open(nlohmann::json::array({current}));
  Grid().SetCheckBoxState(0, 1, true);
  view->CheckRow(1, true);
  world.Messages();
  world.services.host.ui->QueueAnswer(1);
  view->btnljjkClick(nullptr);
  const auto messages = world.Messages();
  ASSERT_EQ(messages.size(), 2u);
  // Message 0 is the confirmation question, message 1 the refusal. Only its fixed parts are
  // compared, because the agency and insurance type names between them come from lookups.
  EXPECT_NE(messages[1].find("下["), std::string::npos);
  EXPECT_NE(messages[1].find("]2026-12-01至2026-12-31属期数据可申报时间为每个月1-15号\r\n"), std::string::npos);
  const auto queries = world.journal->CallsOf("IHdsbMgr.QuerySbqxRules");
  ASSERT_EQ(queries.size(), 1u);
  // The first argument is the array of queries, and its only element carries the row's insurance
  // type.
  EXPECT_EQ(queries[0].arguments[0][0]["xzlxDm"], "110");
}

// Follows a payment to its end: confirmation, security dialog, payment choice, final confirmation,
// then a reload that finds nothing left, the two home page notices and the follow-up function.
TEST_F(OnlinePaymentViewTest, PayingTheLastArrearsByVoucherOpensTheVoucherRecordsAndClearsTheHomePage) {
  Open(nlohmann::json::array({Arrear("A1", "100", "0")}));
  Grid().SetCheckBoxState(0, 1, true);
  view->CheckRow(1, true);
  // The new script is set after Open has loaded the one row, so it is the reload after paying that
  // gets the empty list.
  world.Script({{"LoadQfxxList", {{"result", true}, {"out", {{"arrears", nlohmann::json::array()}}}}},
                {"IssueYhdjkpz", {{"result", 0}}}});
  AgreeAndPassSecurity();
  // The choice dialog shows the view's total and is answered with the voucher channel. That
  // channel is why the function opened at the end has the code ending in 01-05-02-00.
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& choice = dynamic_cast<TFrmJkfsXz&>(form);
    EXPECT_EQ(choice.lblZje->Caption(), "100.00");
    choice.pnlYhdpzjkClick(nullptr);
    choice.btnOkClick(nullptr);
  });
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // 确认缴费
  view->btnljjkClick(nullptr);
  EXPECT_EQ(world.driver.PendingModalAnswers(), 0u);
  const auto issued = world.Calls("IssueYhdjkpz");
  ASSERT_EQ(issued.size(), 1u);
  EXPECT_EQ(issued[0].arguments[0][0]["yzpzxh"], "A1");
  ASSERT_EQ(world.platform->Requests().openedFunctions.size(), 1u);
  EXPECT_EQ(world.platform->Requests().openedFunctions[0].first, "M7300-01-05-02-00");
  ASSERT_EQ(homeNotices.size(), 2u);
  // The reminder notice comes first because ReloadAfterPaying judges overdue rows before it looks
  // whether the list is empty.
  EXPECT_EQ(homeNotices[0].message, kHomePageReminderMessage);
  EXPECT_EQ(homeNotices[1].message, kHomePageTodoMessage);
  EXPECT_EQ(homeNotices[1].text,
            R"({"funccode": "M7300-01-05-01-00","funcparam": "","message": "","action": "delete"})");
  // Only the header row is left.
  EXPECT_EQ(Grid().RowCount(), 1);
}

// Two attempts on one view. The first closes the payment choice, which must cause no reload and
// keep the picked row; the second pays A1, after which only a row overdue since January 2000
// remains.
TEST_F(OnlinePaymentViewTest, AnOverdueRowLeftKeepsTheReminderAndAClosedChoiceChangesNothing) {
  auto overdue = Arrear("A2", "100", "0");
  overdue["jkqx"] = "2000-01-15";
  Open(nlohmann::json::array({Arrear("A1", "100", "0"), overdue}));
  Grid().SetCheckBoxState(0, 1, true);
  view->CheckRow(1, true);
  AgreeAndPassSecurity();
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrCancel); });
  view->btnljjkClick(nullptr);
  EXPECT_EQ(world.Calls("LoadQfxxList").size(), 1u);
  EXPECT_EQ(view->lblYxsl->Caption(), "1");

  // The box set before the first attempt is still on, so the second attempt needs no new
  // selection.
  world.Script({{"LoadQfxxList", {{"result", true}, {"out", {{"arrears", nlohmann::json::array({overdue})}}}}},
                {"IssueYhdjkpz", {{"result", 0}}}});
  AgreeAndPassSecurity();
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& choice = dynamic_cast<TFrmJkfsXz&>(form);
    choice.pnlYhdpzjkClick(nullptr);
    choice.btnOkClick(nullptr);
  });
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // 确认缴费
  view->btnljjkClick(nullptr);
  EXPECT_EQ(world.Calls("LoadQfxxList").size(), 2u);
  EXPECT_EQ(Grid().RowCount(), 2);
  // The overdue row ends DropOverdueReminder before it sends, and a list with a row left sends no
  // to-do notice and opens no function.
  EXPECT_TRUE(homeNotices.empty());
  EXPECT_TRUE(world.platform->Requests().openedFunctions.empty());
}

// With the annuity option on, the parameter is asked for each tax office. The first office answers
// Y and the second fails, so a failure after a partial success must still leave only the header
// row and one message.
TEST_F(OnlinePaymentViewTest, AFailedParameterQueryForTheLastOfficeLeavesTheGridEmpty) {
  world.SetArea("42");
  world.differ->values["42/EnableZynjJk"] = "Y";
  // The array gives the answers to successive calls in turn, so its order decides which office
  // fails.
  world.Script({{"GetJfcs", nlohmann::json::array({{{"result", true}, {"out", {{"value", "Y"}}}},
                                                   {{"result", false}, {"error", "参数服务不可用"}}})}});
  auto other = Arrear("A2", "100", "0");
  other["hsjg"] = "14403060000";
  Open(nlohmann::json::array({Arrear("A1", "100", "0"), other}));
  EXPECT_EQ(Grid().RowCount(), 1);
  const auto messages = world.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "获取缴费参数失败：参数服务不可用");
  EXPECT_EQ(world.Calls("GetJfcs").size(), 2u);
  EXPECT_EQ(world.Calls("GetJfcs")[0].arguments[2], "A0000001072019022");
}

// The range from November 2024 to February 2025 touches two years, so two synchronisations are
// expected, each named by its 1 January. The second search repeats the range and must add none, as
// the view remembers the years it has done.
TEST_F(OnlinePaymentViewTest, DeclarationYearsAreSynchronisedOncePerOpenedView) {
  world.company->SetJfrlx("3");
  declarations->Load({{"SyncSbjl", {{"result", true}}},
                      {"FillQfxxFromSbjl", {{"result", true}}},
                      {"GetYzmxList", {{"result", true}, {"out", {{"rows", {{{"yzpzxh", "A1"}}}}}}}}},
                     "hdsbMgr");
  Open(nlohmann::json::array({Arrear("A1", "100", "0")}));
  for (int search = 0; search < 2; ++search) {
    view->dtSbrqq->SetText("2024-11-01");
    view->dtSbrqz->SetText("2025-02-28");
    view->btnSearchClick(nullptr);
  }
  std::vector<std::string> years;
  for (const auto& call : world.journal->CallsOf("IHdsbMgr.SyncSbjl")) {
    // Calls with an empty start date are not tied to a year and are left out of the comparison.
    if (!call.arguments[0].get<std::string>().empty()) years.push_back(call.arguments[0].get<std::string>());
  }
  EXPECT_EQ(years, (std::vector<std::string>{"2024-01-01", "2025-01-01"}));
  // One load comes from opening the view and one from each of the two searches.
  EXPECT_EQ(world.Calls("LoadQfxxList").size(), 3u);
}

// Declaration dates narrow the arrears to the vouchers of the records declared then; none declared
// then is told without a query.
TEST_F(OnlinePaymentViewTest, DeclarationDatesKeepTheVouchersOfTheRecordsDeclaredThen) {
  world.company->SetJfrlx("3");
  // GetYzmxList answers twice in turn: first with voucher B2, then with no records, which serves
  // the second search.
  declarations->Load({{"SyncSbjl", {{"result", true}}},
                      {"FillQfxxFromSbjl", {{"result", true}}},
                      {"GetYzmxList", nlohmann::json::array(
                                          {{{"result", true}, {"out", {{"rows", {{{"yzpzxh", "B2"}, {"yzpzmxxh", "1"}}}}}}},
                                           {{"result", true}, {"out", {{"rows", nlohmann::json::array()}}}}})}},
                     "hdsbMgr");
  Open(nlohmann::json::array({Arrear("A1", "100", "0"), Arrear("B2", "50", "0")}));
  ASSERT_EQ(Grid().RowCount(), 3);
  view->dtSbrqq->SetText("2026-11-01");
  view->dtSbrqz->SetText("2026-11-30");
  view->btnSearchClick(nullptr);
  const auto asked = world.journal->CallsOf("IHdsbMgr.GetYzmxList");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].arguments, rtl::ParseJson(R"(["2026-11-01", "2026-11-30"])"));
  // The header and B2 are left: A1 came with the same answer but is not among the declared
  // vouchers.
  ASSERT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(view->Arrears()[0]["yzpzxh"], "B2");

  world.Messages();
  view->btnSearchClick(nullptr);
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"申报日期2026-11-01至2026-11-30，未查询到欠费信息"}));
  // The count stays at the first load and the first search; the second search ended before it
  // asked for arrears.
  EXPECT_EQ(world.Calls("LoadQfxxList").size(), 2u);
}

// All three rows share voucher A1, yet none may be merged here, so each has its own radio button.
// Choosing a deferrable row asks first, until the user ticks not to be asked again.
TEST_F(OnlinePaymentViewTest, RadioModeKeepsDeferrableRowsApartAndAsksUntilTheReminderIsSwitchedOff) {
  world.differ->values["4403/sdmsylzf"] = "Y";
  world.syspzxx->hjEnabled = true;
  auto deferrable = Arrear("A1", "100", "0");
  deferrable["czlxDm"] = "HJ";
  deferrable["jkqx"] = "2026-12-31";
  Open(nlohmann::json::array({deferrable, Arrear("A1", "50", "0"), deferrable}));
  ASSERT_TRUE(view->RadioMode());
  ASSERT_EQ(Grid().RowCount(), 4);
  for (int row = 1; row <= 3; ++row) EXPECT_FALSE(Grid().IsMergedCell(0, row)) << row;
  int hjRow = 0;
  int plainRow = 0;
  for (int row = 1; row <= 3; ++row) {
    // The sort order is left to the view, so the rows are found by their text: hjRow keeps the
    // first deferrable row, plainRow the one that is not.
    if (Grid().Cells(15, row) == "可缓缴") hjRow = hjRow == 0 ? row : hjRow;
    else plainRow = row;
  }
  ASSERT_GT(hjRow, 0);
  EXPECT_EQ(Grid().ColWidths(15), 80);

  std::vector<std::string> asked;
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& confirm = dynamic_cast<TFrmHjConfirm&>(form);
    asked.push_back(confirm.lblText->Caption());
    confirm.btnCancelClick(nullptr);
  });
  // The question is cancelled, so the click must leave nothing picked and the pay button disabled.
  view->ClickRadio(hjRow);
  EXPECT_FALSE(view->btnljjk->Enabled());
  EXPECT_EQ(view->lblYxsl->Caption(), "0");
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& confirm = dynamic_cast<TFrmHjConfirm&>(form);
    asked.push_back(confirm.lblText->Caption());
    confirm.chkNotAgain->SetChecked(true);
    confirm.btnOkClick(nullptr);
  });
  view->ClickRadio(hjRow);
  EXPECT_TRUE(view->btnljjk->Enabled());
  EXPECT_EQ(view->lblYxsl->Caption(), "1");
  view->ClickRadio(plainRow);
  // The three row numbers add up to 6, so taking away the two known ones leaves the second
  // deferrable row. With rows 1 and 3 known, it is row 2.
  const int otherHj = 6 - hjRow - plainRow;
  view->ClickRadio(otherHj);  // not asked again
  // The sum is 100.00 and not the plain row's 50, so the last click did move the choice, without a
  // third question.
  EXPECT_EQ(view->lblZje->Caption(), "100.00");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "所勾选的欠费信息可享受缓缴政策，于2026-12-31之前缴费即可，是否确定继续缴费？");
  EXPECT_EQ(world.driver.PendingModalAnswers(), 0u);
}

}  // namespace
}  // namespace velquor
