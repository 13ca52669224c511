// Quick declare-and-pay: the items offered (area, month, own tax office), the cards, the account choice of
// the chosen card, and the run from submission to payment, result dialog and home-page to-do items.

#include <gtest/gtest.h>

#include "common/delay.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/home_page_stand_in.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/widgets/frame_yclxx.h"
#include "velquor/payment/kjsbjf_dialog.h"
#include "velquor/payment/kjsbjf_qr_dialog.h"
#include "velquor/payment/kjsbjf_result_dialog.h"
#include "velquor/core/tests/payment_test_world.h"
#include "velquor/core/tests/fake_user_rights.h"

namespace velquor {
namespace {

// Tests the quick payment from the items offered to the messages for the home page. Two scripted
// services supply the data: the declaration manager gives the items, the submission answers and
// the polled results, the payment service gives agreements, arrears and payment results. Open and
// ScriptRun load both scripts and build the dialog without showing it; RunCard then chooses a
// card, answers the three dialogs that follow and returns what the result dialog showed. The
// scripts must be in place before the dialog loads, since FirstLoad already asks for the
// agreements. One test goes through ShowQuickDeclareAndPay instead, to cover the filters and the
// load its show posts.
constexpr char kKjsbjfOffice[] = "14403050000";
constexpr char kKjsbjfMonth[] = "2026-01";  // the virtual clock's month

// Start and end of the period are the same month, so a period over several months on a card can
// only come from joining items.
nlohmann::json KjsbjfItem(const std::string& dwbh, const std::string& sjly, const std::string& xzlx, double zje,
                          const std::string& ssq = kKjsbjfMonth, const std::string& office = kKjsbjfOffice) {
  return {{"swjgDm", office}, {"dwbh", dwbh}, {"ssqq", ssq}, {"ssqz", ssq}, {"sjly", sjly},
          {"xzlxDm", xzlx},   {"zje", zje}};
}

// Only agreements with the status "02" are offered for payment; "01" is used for one that must not
// appear. The agreement number is "XY" and the account, which makes the expected captions easy to
// derive.
nlohmann::json KjsbjfAgreement(const std::string& office, const std::string& status, const std::string& account) {
  return {{"skssswjgDm", office}, {"sfxyztDm", status}, {"yhyywdMc", "建设银行南山支行"},
          {"jkzh", account},      {"sfxyh", "XY" + account}};
}

class QuickDeclarePayTest : public ::testing::Test {
public:
  QuickDeclarePayTest() {
    // Installs the clock for the whole process by its address, so the destructor has to take it
    // out again before the member is destroyed.
    rtl::SetClock(&clock);
    world.services.library->Register(host::IHdsbMgr::IID, declarations.Get());
    world.services.library->Register(common::IUserRightsService::IID, rights.Get());
    world.company->SetZgswjg(kKjsbjfOffice);
    // The work-injury kinds, as a comma-separated list. Items with one of these codes get a card
    // of their own, as the 410 items below show.
    world.syspzxx->xtcs["TDRYGSBX_XZLXDM"] = "410,420";
    common::ReleaseServiceAccessors();
  }
  ~QuickDeclarePayTest() override {
    // Frees the dialog in the destructor's body, while the world and the scripted services it
    // works with still exist. Tests that free it early set the pointer to null or replace it.
    if (dialog != nullptr) dialog->Free();
    rtl::SetClock(nullptr);
  }

  void ScriptDeclarations(nlohmann::json script) { declarations->Load(script, "hdsbMgr"); }
  // The dialog over the items, agreements loaded and cards built as its first show does.
  void Open(const nlohmann::json& items, const nlohmann::json& agreements) {
    ScriptDeclarations({{"items", items}});
    world.Script({{"LoadSfxyList", {{"result", true}, {"out", {{"agreements", agreements}}}}}});
    rtl::ComPtr<host::IRcsbMxItems> loaded;
    // The test loads the items itself, with empty filters, so what the dialog gets here hasn't
    // passed the month and office filter of ShowQuickDeclareAndPay.
    declarations->LoadUndeclaredItems(loaded, "", "", "", "", "", "", "", "");
    dialog = vcl::Create<TFrmKjsbjf>(nullptr);
    dialog->SetItems(loaded);
    dialog->FirstLoad();
  }
  // Joins four captions per card with bars: period, unit numbers, amount and kind of payment.
  std::vector<std::string> CardTexts() const {
    std::vector<std::string> texts;
    for (auto* card : dialog->Cards()) {
      texts.push_back(card->lblFkssq->Caption() + "|" + card->lblDwbh->Caption() + "|" + card->lblYjfe->Caption() +
                      "|" + card->lblJflx->Caption());
    }
    return texts;
  }
  std::vector<std::string> Accounts() const {
    std::vector<std::string> lines;
    for (int i = 0; i < dialog->cbbSfxy->Items().Count(); ++i) lines.push_back(dialog->cbbSfxy->Items()[i]);
    return lines;
  }
  // The result dialog's label, rows and buttons as shown, answered with the given button (empty: its close).
  struct KjsbjfShownResult {
    std::string total;
    std::vector<std::vector<std::string>> rows;
    bool continueShown = false;
  };
  // Chooses the card, passes the security dialog, confirms, and answers the result dialog.
  KjsbjfShownResult RunCard(size_t card, const std::string& answer) {
    // Clicking a chosen card again would undo the choice, so this expects a card that isn't
    // selected yet. The account needs no step here, because ScriptRun supplies a single verified
    // agreement, which the dialog preselects.
    dialog->Cards()[card]->pnlMainClick(nullptr);
    // The three handlers are used in the order queued: security dialog, confirmation, result
    // dialog. An extra dialog in between would receive the wrong handler, and its cast would
    // throw.
    world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
    world.driver.OnNextModal([this](vcl::TCustomForm& form) {
      auto& confirm = dynamic_cast<TFrmKjsbjfQr&>(form);
      // Kept in the fixture, because RunCard returns only what the result dialog showed.
      confirmed = {confirm.lblZje->Caption(), confirm.lblJkzh->Caption()};
      vcl::RenderToPng(form, M7_BIN_DIR "/quick_pay_confirm.png");
      confirm.btnLjtj->Click();
    });
    KjsbjfShownResult shown;
    world.driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& result = dynamic_cast<TFrmKjsbjfResult&>(form);
      shown.total = result.lblTotal->Caption();
      shown.continueShown = result.btnJxsbjf->Visible();
      auto& grid = *result.Grid();
      // Starts at 1 to leave out the headings; the cells are then copied by column, so tests
      // address them as rows[row][column].
      for (int row = 1; row < grid.RowCount(); ++row) {
        std::vector<std::string> cells;
        for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cells(col, row));
        shown.rows.push_back(cells);
      }
      if (!resultPicture.empty()) vcl::RenderToPng(form, resultPicture);
      // An empty answer closes the form itself, otherwise the button of that name is clicked. The
      // dialog behind reacts differently to the two.
      if (answer.empty()) world.driver.Close(form);
      else world.driver.Click(form, answer);
    });
    dialog->btnSbjfClick(nullptr);
    EXPECT_EQ(world.driver.PendingModalAnswers(), 0u);
    return shown;
  }
  // Submissions answered with the voucher numbers, results by the given states in order.
  void ScriptRun(const nlohmann::json& items, const std::vector<std::string>& vouchers,
                 const nlohmann::json& results, const nlohmann::json& payment,
                 nlohmann::json declarationScript = nlohmann::json::object()) {
    nlohmann::json submits = nlohmann::json::array();
    // One answer per declaration sent, not per item: items of the same unit and month go out as
    // one declaration and need one voucher number.
    for (const auto& yzpzxh : vouchers) submits.push_back({{"out", {{"declaration", {{"yzpzxh", yzpzxh}}}}}});
    nlohmann::json fetches = nlohmann::json::array();
    for (const auto& result : results) fetches.push_back({{"out", {{"declaration", result}}}});
    declarationScript["items"] = items;
    // A test may bring its own answer for the submission, such as a failure; the one built from
    // the voucher numbers is used only when there is none.
    if (!declarationScript.contains("SubmitDeclaration")) declarationScript["SubmitDeclaration"] = submits;
    declarationScript["FetchDeclarationResult"] = fetches;
    ScriptDeclarations(declarationScript);
    nlohmann::json script = payment;
    // Added to the payment script of the test, with one verified agreement of the own office, so
    // the account is already chosen once a card is.
    script["LoadSfxyList"] = {{"result", true}, {"out", {{"agreements", {KjsbjfAgreement(kKjsbjfOffice, "02", "6217000012345678")}}}}};
    world.Script(script);
    rtl::ComPtr<host::IRcsbMxItems> loaded;
    declarations->LoadUndeclaredItems(loaded, "", "", "", "", "", "", "", "");
    dialog = vcl::Create<TFrmKjsbjf>(nullptr);
    dialog->SetItems(loaded);
    dialog->FirstLoad();
  }

  std::vector<std::pair<uint32_t, std::string>> HomePageTexts() const {
    std::vector<std::pair<uint32_t, std::string>> texts;
    for (const host::HomePageItem& item : homePage.Received()) texts.emplace_back(item.message, item.text);
    return texts;
  }

  rtl::VirtualClock clock;
  testing::PaymentWorld world;
  // Built with the world's journal, so the world has to be declared above it; the same goes for
  // the home page, which takes the world's system parameters. Calls of both scripted services thus
  // end up in one journal.
  rtl::ComPtr<host::ScriptedHdsbMgr> declarations = rtl::MakeCom<host::ScriptedHdsbMgr>(world.journal);
  rtl::ComPtr<testing::FakeUserRights> rights = rtl::MakeCom<testing::FakeUserRights>();
  host::HomePageStandIn homePage{*world.services.host.sysParams};
  TFrmKjsbjf* dialog = nullptr;
  std::vector<std::string> confirmed;
  std::string resultPicture;
};

// Calls the entry function in three situations: another area, the right area with only a foreign
// item, and the right area with an item of the own office. Only the last one opens the dialog.
TEST_F(QuickDeclarePayTest, OnlyArea4403ShowsThisMonthsItemsOfTheOwnTaxOffice) {
  ScriptDeclarations({{"items", nlohmann::json::array({KjsbjfItem("DW001", "01", "110", 100, kKjsbjfMonth, "14403060000")})}});
  world.SetArea("4401");
  ShowQuickDeclareAndPay();
  // In another area the function returns before it even asks for items.
  EXPECT_TRUE(world.journal->CallsOf("IHdsbMgr.LoadUndeclaredItems").empty());
  world.SetArea("4403");
  ShowQuickDeclareAndPay();  // the only item is another office's: nothing shown
  const auto loads = world.journal->CallsOf("IHdsbMgr.LoadUndeclaredItems");
  ASSERT_EQ(loads.size(), 1u);
  // The month comes from the virtual clock, so the expected value doesn't depend on the day the
  // test runs.
  EXPECT_EQ(loads[0].arguments, (nlohmann::json{"", "", kKjsbjfMonth, "01", "", "", "", ""}));
  EXPECT_EQ(world.driver.PendingModalAnswers(), 0u);

  ScriptDeclarations({{"items", {KjsbjfItem("DW001", "01", "110", 100, kKjsbjfMonth, "14403060000"),
                                 KjsbjfItem("DW002", "01", "110", 200, kKjsbjfMonth, "14403050000")}}});
  world.Script({{"LoadSfxyList",
                 {{"result", true},
                  {"out", {{"agreements", {KjsbjfAgreement(kKjsbjfOffice, "02", "6217000012345678"),
                                           KjsbjfAgreement(kKjsbjfOffice, "02", "6222000087654321")}}}}}}});
  std::vector<std::string> shown;
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& quick = dynamic_cast<TFrmKjsbjf&>(form);
    int quitCode = 0;
    // The first load is posted as a message, not done during the show. Without handling it here
    // there would be no cards yet to read or click.
    common::ProcessPendingMessages(quitCode);  // the first load its show posted
    for (auto* card : quick.Cards()) shown.push_back(card->lblDwbh->Caption());
    quick.Cards()[0]->pnlMainClick(nullptr);
    quick.cbbSfxy->SetItemIndex(1);
    // The test calls the change handler itself after setting the index, as a choice made by the
    // user would do.
    quick.cbbSfxyChange(nullptr);
    vcl::RenderToPng(form, M7_BIN_DIR "/quick_pay_cards.png");
    form.SetModalResult(vcl::mrCancel);
  });
  ShowQuickDeclareAndPay();
  EXPECT_EQ(shown, (std::vector<std::string>{"DW002"}));
  EXPECT_EQ(world.journal->CallsOf("IHdsbMgr.ReleaseWorkData").size(), 1u);
}

TEST_F(QuickDeclarePayTest, CardsGroupByOfficeSourceAndWorkInjuryKindSortedByPeriod) {
  Open({KjsbjfItem("DW001", "01", "110", 100.5, "2026-01"), KjsbjfItem("DW002", "01", "210", 200, "2025-12"),
        KjsbjfItem("DW001", "01", "310", 50, "2026-01"), KjsbjfItem("DW001", "01", "410", 30, "2026-01"),
        KjsbjfItem("DW003", "02", "110", 70, "2026-01"), KjsbjfItem("DW004", "01", "", 1, "2026-01")},
       nlohmann::json::array());
  EXPECT_EQ(CardTexts(), (std::vector<std::string>{"2025-12至2026-01|DW001，DW002，DW004|351.50|日常缴费",
                                                   "2026-01|DW001|30.00|日常缴费", "2026-01|DW003|70.00|特殊缴费"}));
  // Nothing is chosen after loading, so the submit button has to stay disabled.
  EXPECT_FALSE(dialog->btnSbjf->Enabled());
}

// Four agreements are given, and a card offers those of its own office with status "02". For the
// first card two remain, preceded by a prompt at index 0.
TEST_F(QuickDeclarePayTest, AgreementChoiceFollowsTheChosenCard) {
  const nlohmann::json agreements = {KjsbjfAgreement(kKjsbjfOffice, "02", "6217000012345678"),
                                     KjsbjfAgreement(kKjsbjfOffice, "01", "6217000099990000"),
                                     KjsbjfAgreement("14403060000", "02", "1234"),
                                     KjsbjfAgreement(kKjsbjfOffice, "02", "5678")};
  Open({KjsbjfItem("DW001", "01", "110", 100), KjsbjfItem("DW001", "01", "410", 30),
        KjsbjfItem("DW009", "01", "110", 10, kKjsbjfMonth, "14403060000")},
       agreements);
  auto* first = dialog->Cards()[0];
  auto* second = dialog->Cards()[1];
  first->pnlMainClick(nullptr);
  // Accounts are masked up to the last four digits: sixteen digits give twelve stars and 5678,
  // while an account of just four digits has nothing to mask.
  EXPECT_EQ(Accounts(), (std::vector<std::string>{"请选择", "建设银行南山支行（************5678）",
                                                  "建设银行南山支行（5678）"}));
  EXPECT_EQ(dialog->cbbSfxy->ItemIndex(), 0);
  EXPECT_FALSE(dialog->lblSfxyh->Visible());
  EXPECT_TRUE(dialog->btnSbjf->Enabled());
  // The button is enabled as soon as a card with agreements is chosen, so the missing account is
  // caught on the click, with a message and no submission.
  dialog->btnSbjfClick(nullptr);
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"请先选择缴费账号。"}));
  dialog->cbbSfxy->SetItemIndex(2);
  dialog->cbbSfxyChange(nullptr);
  EXPECT_EQ(dialog->lblSfxyh->Caption(), "三方协议号：XY5678");

  // Belongs to the same office as the first card, so the list again has three entries although the
  // card has changed.
  second->pnlMainClick(nullptr);  // one card at a time
  EXPECT_FALSE(first->Selected());
  EXPECT_EQ(Accounts().size(), 3u);
  second->pnlMainClick(nullptr);  // nothing chosen any more
  EXPECT_TRUE(Accounts().empty());
  EXPECT_FALSE(dialog->btnSbjf->Enabled());
  EXPECT_FALSE(dialog->pnlGetSfxy->Visible());

  dialog->Cards()[2]->pnlMainClick(nullptr);  // the other office has one verified agreement: preselected
  // With a single match there is no prompt entry; the list holds just the account, and its
  // agreement number shows at once.
  EXPECT_EQ(Accounts(), (std::vector<std::string>{"建设银行南山支行（1234）"}));
  EXPECT_EQ(dialog->lblSfxyh->Caption(), "三方协议号：XY1234");
  EXPECT_TRUE(dialog->lblSfxyh->Visible());
}

// Three reasons for having no account, told apart by the hint and the retry link: no agreement
// fits the chosen card, there are none at all, or the query failed. The link appears only in the
// last case.
TEST_F(QuickDeclarePayTest, AgreementHintsForFailureNoAgreementAndNoMatch) {
  Open(nlohmann::json::array({KjsbjfItem("DW001", "01", "110", 100)}), nlohmann::json::array({KjsbjfAgreement("14403060000", "02", "1234")}));
  dialog->Cards()[0]->pnlMainClick(nullptr);
  EXPECT_TRUE(dialog->pnlGetSfxy->Visible());
  EXPECT_EQ(dialog->lblSfxyHint1->Caption(), "未匹配到对应的缴费账号");
  EXPECT_FALSE(dialog->lblGetSfxy->Visible());
  EXPECT_FALSE(dialog->btnSbjf->Enabled());
  dialog->Free();
  // Open creates a new dialog and overwrites the pointer. Until then null keeps the destructor
  // from freeing the old one a second time.
  dialog = nullptr;

  Open(nlohmann::json::array({KjsbjfItem("DW001", "01", "110", 100)}), nlohmann::json::array());
  EXPECT_TRUE(dialog->pnlGetSfxy->Visible());
  EXPECT_EQ(dialog->lblSfxyHint1->Caption(), "未查询有效的三方协议信息，请先签订三方协议后再进行社保费申报。");
  EXPECT_FALSE(dialog->lblGetSfxy->Visible());
  dialog->Free();
  dialog = nullptr;

  Open(nlohmann::json::array({KjsbjfItem("DW001", "01", "110", 100)}), nlohmann::json::array());
  // Replaced after Open, so the first load still succeeds and just the retry by the link fails.
  world.Script({{"LoadSfxyList", {{"result", false}}}});
  // Hidden by hand, since the empty agreement list has already brought the panel up; being visible
  // again can then only come from the click.
  dialog->pnlGetSfxy->SetVisible(false);
  dialog->lblGetSfxyClick(nullptr);
  EXPECT_TRUE(dialog->pnlGetSfxy->Visible());
  EXPECT_TRUE(dialog->lblGetSfxy->Visible());
}


// One line of the result grid, with office, unit and kind fixed. Columns 6, 7 and 8 are the
// declaration state, the payment state and the reason, which later tests read by these indexes.
std::vector<std::string> KjsbjfRow(const std::string& n, const std::string& period, const std::string& zje,
                                   const std::string& decl, const std::string& pay, const std::string& reason) {
  return {n, period, "国家税务总局深圳市南山区税务局", "DW001", zje, "日常缴费", decl, pay, reason};
}

// The first card has two months, so it is sent as two declarations: the one with state 1 is
// accepted and paid, the one with state 2 refused. DW003 has another source, sits on another card
// and stays undeclared.
TEST_F(QuickDeclarePayTest, OneDeclarationPaidOneRefusedAndTheRecordsOpened) {
  ScriptRun({KjsbjfItem("DW001", "01", "110", 100, "2025-12"), KjsbjfItem("DW001", "01", "210", 200.5, "2026-01"),
             KjsbjfItem("DW003", "02", "110", 70)},
            {"Y1", "Y2"}, {{{"sbzt", 1}}, {{"sbzt", 2}, {"sbjgxxxx", "申报比对不通过"}}},
            {{"LoadQfxxList", {{"out", {{"arrears", {{{"yzpzxh", "y1"}, {"qfje", "100"}}, {{"yzpzxh", "Y9"}}}}}}}},
             {"PayBySfxy", {{"result", 0}, {"out", {{"rows", {{{"yzpzxh", "y1"}, {"jkzt", 3}, {"kkfhmc", "扣款成功"}}}}}}}}});
  resultPicture = M7_BIN_DIR "/quick_pay_result.png";
  const auto shown = RunCard(0, "btnGotoSbjl");
  // 100 + 200.50, the sum of the card before anything is sent, including the declaration that is
  // refused later.
  EXPECT_EQ(confirmed, (std::vector<std::string>{"300.50元", "6217000012345678"}));
  EXPECT_EQ(shown.total, "本次共申报 2 笔数据，缴费失败的请前往“缴费”菜单缴费，申报失败的可继续申报缴费，申报缴费结果如下：");
  EXPECT_EQ(shown.rows, (std::vector<std::vector<std::string>>{
                            KjsbjfRow("1", "2025-12", "100.00", "申报成功", "缴费成功", ""),
                            KjsbjfRow("2", "2026-01", "200.50", "申报失败", "未缴费", "申报比对不通过")}));
  EXPECT_TRUE(shown.continueShown);
  const auto submits = world.journal->CallsOf("IHdsbMgr.SubmitDeclaration");
  ASSERT_EQ(submits.size(), 2u);
  EXPECT_EQ(submits[0].arguments[2], (nlohmann::json{{"zje", 100.0}, {"ssqq", "2025-12"}, {"ssqz", "2025-12"},
                                                      {"yclxxCount", 1}, {"dwbh", "DW001"}, {"sbms", 0},
                                                      {"swjgdm", kKjsbjfOffice}, {"sjly", "01"}}));
  const auto pays = world.Calls("PayBySfxy");
  ASSERT_EQ(pays.size(), 1u);
  // Only the matching arrear is passed on, in the form in which the query returned it.
  EXPECT_EQ(pays[0].arguments[0], (nlohmann::json{{{"yzpzxh", "y1"}, {"qfje", "100"}}}));
  EXPECT_EQ(pays[0].arguments[1]["sfxyh"], "XY6217000012345678");
  EXPECT_TRUE(HomePageTexts().empty());  // an item is left and not every arrear was paid
  EXPECT_EQ(dialog->ModalResult(), vcl::mrOk);
  ASSERT_EQ(world.platform->Requests().openedFunctions.size(), 1u);
  EXPECT_EQ(world.platform->Requests().openedFunctions[0].first, "M7300-01-04-02-00");
}

// Both items share unit and month, so one voucher number is enough for them. Payment state 5 is
// sufficient here for the arrears to-do to be deleted as well.
TEST_F(QuickDeclarePayTest, EverythingDeclaredAndPaidDeletesTheToDoItemsAsBothMessages) {
  ScriptRun({KjsbjfItem("DW001", "01", "110", 100), KjsbjfItem("DW001", "01", "210", 200)}, {"Y1"},
            {{{"sbzt", 1}}},
            {{"LoadQfxxList", {{"out", {{"arrears", {{{"yzpzxh", "Y1"}}}}}}}},
             {"PayBySfxy", {{"result", 0}, {"out", {{"rows", {{{"yzpzxh", "Y1"}, {"jkzt", 5}, {"kkfhmc", "成功"}}}}}}}}});
  const auto shown = RunCard(0, "");
  EXPECT_FALSE(shown.continueShown);
  EXPECT_EQ(dialog->ModalResult(), vcl::mrCancel);  // closed without the continue button: the dialog ends
  std::vector<std::pair<uint32_t, std::string>> expected;
  // Three declaration entries and one for the arrears, each sent as two messages, make eight in
  // this order. The texts are compared character by character, so the blanks within the JSON
  // matter too.
  for (const char* code : {"M7300-01-04-01-00", "M7300-01-04-01-01", "M7300-01-04-01-02"}) {
    const std::string text = std::string(R"({"funccode": ")") + code +
                             R"(","funcparam": "sbtype=0","message": "","action": "delete"})";
    expected.emplace_back(0x8511, text);
    expected.emplace_back(0x8512, text);
  }
  const std::string arrears = R"({"funccode": "M7300-01-05-01-00","funcparam": "","message": "","action": "delete"})";
  expected.emplace_back(0x8511, arrears);
  expected.emplace_back(0x8512, arrears);
  EXPECT_EQ(HomePageTexts(), expected);
}

// The state stays 0 and the single scripted result answers all the polls. After the sixtieth the
// run gives up and leaves out the arrears query and the payment, but still shows the result.
TEST_F(QuickDeclarePayTest, ADeclarationStillProcessingAfterSixtyPollsIsNotPaid) {
  ScriptRun(nlohmann::json::array({KjsbjfItem("DW001", "01", "110", 100)}), {"Y1"}, {{{"sbzt", 0}}},
            nlohmann::json::object());
  const auto shown = RunCard(0, "");
  EXPECT_EQ(world.journal->CallsOf("IHdsbMgr.FetchDeclarationResult").size(), 60u);
  EXPECT_TRUE(world.Calls("LoadQfxxList").empty());
  EXPECT_FALSE(shown.continueShown);  // its item counts as processing
  EXPECT_EQ(shown.rows[0][6], "处理中");
  // Three declaration entries with two messages each; the two messages for the arrears are
  // missing, because nothing was paid.
  EXPECT_EQ(HomePageTexts().size(), 6u);  // nothing left undeclared, but the arrears to-do stays
}

// The declaration succeeds in all five cases and only the payment goes wrong, so the declaration
// column must stay successful while the last column names the reason.
TEST_F(QuickDeclarePayTest, PaymentFailuresBecomeTheReasonOfTheDeclaredRow) {
  struct KjsbjfPayFailure {
    const char* name;
    nlohmann::json payment;
    std::string reason;
  };
  // Shared by the cases that get as far as the payment; the first two fail before it and bring
  // their own answer to the arrears query.
  const nlohmann::json arrears = {{"out", {{"arrears", {{{"yzpzxh", "Y1"}}}}}}};
  const KjsbjfPayFailure cases[] = {
      {"arrears query fails", {{"LoadQfxxList", {{"result", false}}}}, "获取欠费信息失败"},
      {"no matching arrears", {{"LoadQfxxList", {{"out", {{"arrears", {{{"yzpzxh", "Y7"}}}}}}}}}, "未匹配到对应的欠费信息"},
      {"payment fails", {{"LoadQfxxList", arrears}, {"PayBySfxy", {{"result", -1}, {"error", "银行账户余额不足"}}}},
       "银行账户余额不足"},
      {"payment times out", {{"LoadQfxxList", arrears}, {"PayBySfxy", {{"result", 1}}}}, "缴费超时"},
      {"bank refuses", {{"LoadQfxxList", arrears},
                        {"PayBySfxy", {{"result", 0}, {"out", {{"rows", {{{"yzpzxh", "Y1"}, {"jkzt", 4}, {"kkfhmc", "账户冻结"}}}}}}}}},
       "账户冻结"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own dialog, so the one before is freed here, and the last one by the
    // fixture.
    if (dialog != nullptr) dialog->Free();
    ScriptRun(nlohmann::json::array({KjsbjfItem("DW001", "01", "110", 100)}), {"Y1"}, {{{"sbzt", 1}}}, c.payment);
    const auto shown = RunCard(0, "btnGotoSbjl");
    ASSERT_EQ(shown.rows.size(), 1u);
    EXPECT_EQ(shown.rows[0][6], "申报成功");
    EXPECT_EQ(shown.rows[0][8], c.reason);
  }
}

// The submission itself fails, so there is no voucher number to poll or pay with. The item stays
// undeclared, which is why the button to continue is offered.
TEST_F(QuickDeclarePayTest, ANotSentDeclarationIsReportedAndNeitherPolledNorPaid) {
  ScriptRun(nlohmann::json::array({KjsbjfItem("DW001", "01", "110", 100)}), {}, nlohmann::json::array(),
            nlohmann::json::object(), {{"SubmitDeclaration", {{"result", false}}}});
  const auto shown = RunCard(0, "btnGotoSbjl");
  ASSERT_EQ(shown.rows.size(), 1u);
  EXPECT_EQ(shown.rows[0][6], "申报失败");
  EXPECT_EQ(shown.rows[0][8], "申报发送失败");
  EXPECT_TRUE(world.journal->CallsOf("IHdsbMgr.FetchDeclarationResult").empty());
  EXPECT_TRUE(world.Calls("LoadQfxxList").empty());
  EXPECT_TRUE(shown.continueShown);
}

// The only declaration sent is refused, so the result dialog offers to continue. Closing it
// without that button still downloads the items anew and keeps the quick payment open.
TEST_F(QuickDeclarePayTest, ClosingTheResultWhileContinueShowsReloadsTheItems) {
  ScriptRun({KjsbjfItem("DW001", "01", "110", 100), KjsbjfItem("DW003", "01", "410", 70)}, {"Y1"},
            {{{"sbzt", 2}, {"sbjgxxxx", "拒绝"}}}, nlohmann::json::object(),
            {{"DownloadUndeclaredItems", {{"result", 1}}}});
  RunCard(0, "");
  ASSERT_EQ(world.journal->CallsOf("IHdsbMgr.DownloadUndeclaredItems").size(), 1u);
  EXPECT_EQ(world.journal->CallsOf("IHdsbMgr.DownloadUndeclaredItems")[0].arguments[0], -1);
  EXPECT_EQ(dialog->ModalResult(), vcl::mrNone);  // still open, cards rebuilt from the reload
  EXPECT_EQ(dialog->Cards().size(), 1u);
  // The rebuilt cards start without a choice, so the user has to pick one again before submitting.
  EXPECT_FALSE(dialog->btnSbjf->Enabled());
}

}  // namespace
}  // namespace velquor
