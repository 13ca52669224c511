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
#include "velquor/home/frame_yclxx.h"
#include "velquor/payment/frm_kjsbjf.h"
#include "velquor/payment/frm_kjsbjf_qr.h"
#include "velquor/payment/frm_kjsbjf_result.h"
#include "velquor/payment/tests/payment_test_world.h"

namespace velquor {
namespace {

constexpr char kKjsbjfOffice[] = "14403050000";
constexpr char kKjsbjfMonth[] = "2026-01";  // the virtual clock's month

nlohmann::json KjsbjfItem(const std::string& dwbh, const std::string& sjly, const std::string& xzlx, double zje,
                          const std::string& ssq = kKjsbjfMonth, const std::string& office = kKjsbjfOffice) {
  return {{"swjgDm", office}, {"dwbh", dwbh}, {"ssqq", ssq}, {"ssqz", ssq}, {"sjly", sjly},
          {"xzlxDm", xzlx},   {"zje", zje}};
}

nlohmann::json KjsbjfAgreement(const std::string& office, const std::string& status, const std::string& account) {
  return {{"skssswjgDm", office}, {"sfxyztDm", status}, {"yhyywdMc", "建设银行南山支行"},
          {"jkzh", account},      {"sfxyh", "XY" + account}};
}

class QuickDeclarePayTest : public ::testing::Test {
public:
  QuickDeclarePayTest() {
    rtl::SetClock(&clock);
    world.services.library->Register(host::IHdsbMgr::IID, declarations.Get());
    world.company->SetZgswjg(kKjsbjfOffice);
    world.syspzxx->xtcs["TDRYGSBX_XZLXDM"] = "410,420";
    common::ReleaseServiceAccessors();
  }
  ~QuickDeclarePayTest() override {
    if (dialog != nullptr) dialog->Free();
    rtl::SetClock(nullptr);
  }

  void ScriptDeclarations(nlohmann::json script) { declarations->Load(script, "hdsbMgr"); }
  // The dialog over the items, agreements loaded and cards built as its first show does.
  void Open(const nlohmann::json& items, const nlohmann::json& agreements) {
    ScriptDeclarations({{"items", items}});
    world.Script({{"LoadSfxyList", {{"result", true}, {"out", {{"agreements", agreements}}}}}});
    rtl::ComPtr<host::IRcsbMxItems> loaded;
    declarations->LoadUndeclaredItems(loaded, "", "", "", "", "", "", "", "");
    dialog = vcl::Create<TFrmKjsbjf>(nullptr);
    dialog->SetItems(loaded);
    dialog->FirstLoad();
  }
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
  std::vector<std::pair<uint32_t, std::string>> HomePageTexts() const {
    std::vector<std::pair<uint32_t, std::string>> texts;
    for (const host::HomePageItem& item : homePage.Received()) texts.emplace_back(item.message, item.text);
    return texts;
  }

  rtl::VirtualClock clock;
  testing::PaymentWorld world;
  rtl::ComPtr<host::ScriptedHdsbMgr> declarations = rtl::MakeCom<host::ScriptedHdsbMgr>(world.journal);
  host::HomePageStandIn homePage{*world.services.host.sysParams};
  TFrmKjsbjf* dialog = nullptr;
};

TEST_F(QuickDeclarePayTest, OnlyArea4403ShowsThisMonthsItemsOfTheOwnTaxOffice) {
  ScriptDeclarations({{"items", nlohmann::json::array({KjsbjfItem("DW001", "01", "110", 100, kKjsbjfMonth, "14403060000")})}});
  world.SetArea("4401");
  ShowQuickDeclareAndPay();
  EXPECT_TRUE(world.journal->CallsOf("IHdsbMgr.LoadUndeclaredItems").empty());
  world.SetArea("4403");
  ShowQuickDeclareAndPay();  // the only item is another office's: nothing shown
  const auto loads = world.journal->CallsOf("IHdsbMgr.LoadUndeclaredItems");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].arguments, (nlohmann::json{"", "", kKjsbjfMonth, "01", "", "", "", ""}));
  EXPECT_EQ(world.driver.PendingModalAnswers(), 0u);

  ScriptDeclarations({{"items", {KjsbjfItem("DW001", "01", "110", 100, kKjsbjfMonth, "14403060000"),
                                 KjsbjfItem("DW002", "01", "110", 200, kKjsbjfMonth, "14403050000")}}});
  world.Script({{"LoadSfxyList", {{"result", true}, {"out", {{"agreements", nlohmann::json::array()}}}}}});
  std::vector<std::string> shown;
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& quick = dynamic_cast<TFrmKjsbjf&>(form);
    int quitCode = 0;
    common::ProcessPendingMessages(quitCode);  // the first load its show posted
    for (auto* card : quick.Cards()) shown.push_back(card->lblDwbh->Caption());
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
  EXPECT_FALSE(dialog->btnSbjf->Enabled());
}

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
  EXPECT_EQ(Accounts(), (std::vector<std::string>{"请选择", "建设银行南山支行（************5678）",
                                                  "建设银行南山支行（5678）"}));
  EXPECT_EQ(dialog->cbbSfxy->ItemIndex(), 0);
  EXPECT_FALSE(dialog->lblSfxyh->Visible());
  EXPECT_TRUE(dialog->btnSbjf->Enabled());
  dialog->btnSbjfClick(nullptr);
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"请先选择缴费账号。"}));
  dialog->cbbSfxy->SetItemIndex(2);
  dialog->cbbSfxyChange(nullptr);
  EXPECT_EQ(dialog->lblSfxyh->Caption(), "三方协议号：XY5678");

  second->pnlMainClick(nullptr);  // one card at a time
  EXPECT_FALSE(first->Selected());
  EXPECT_EQ(Accounts().size(), 3u);
  second->pnlMainClick(nullptr);  // nothing chosen any more
  EXPECT_TRUE(Accounts().empty());
  EXPECT_FALSE(dialog->btnSbjf->Enabled());
  EXPECT_FALSE(dialog->pnlGetSfxy->Visible());

  dialog->Cards()[2]->pnlMainClick(nullptr);  // the other office has one verified agreement: preselected
  EXPECT_EQ(Accounts(), (std::vector<std::string>{"建设银行南山支行（1234）"}));
  EXPECT_EQ(dialog->lblSfxyh->Caption(), "三方协议号：XY1234");
  EXPECT_TRUE(dialog->lblSfxyh->Visible());
}

TEST_F(QuickDeclarePayTest, AgreementHintsForFailureNoAgreementAndNoMatch) {
  Open(nlohmann::json::array({KjsbjfItem("DW001", "01", "110", 100)}), nlohmann::json::array({KjsbjfAgreement("14403060000", "02", "1234")}));
  dialog->Cards()[0]->pnlMainClick(nullptr);
  EXPECT_TRUE(dialog->pnlGetSfxy->Visible());
  EXPECT_EQ(dialog->lblSfxyHint1->Caption(), "未匹配到对应的缴费账号");
  EXPECT_FALSE(dialog->lblGetSfxy->Visible());
  EXPECT_FALSE(dialog->btnSbjf->Enabled());
  dialog->Free();
  dialog = nullptr;

  Open(nlohmann::json::array({KjsbjfItem("DW001", "01", "110", 100)}), nlohmann::json::array());
  EXPECT_TRUE(dialog->pnlGetSfxy->Visible());
  EXPECT_EQ(dialog->lblSfxyHint1->Caption(), "未查询有效的三方协议信息，请先签订三方协议后再进行社保费申报。");
  EXPECT_FALSE(dialog->lblGetSfxy->Visible());
  dialog->Free();
  dialog = nullptr;

  Open(nlohmann::json::array({KjsbjfItem("DW001", "01", "110", 100)}), nlohmann::json::array());
  world.Script({{"LoadSfxyList", {{"result", false}}}});
  dialog->pnlGetSfxy->SetVisible(false);
  dialog->lblGetSfxyClick(nullptr);
  EXPECT_TRUE(dialog->pnlGetSfxy->Visible());
  EXPECT_TRUE(dialog->lblGetSfxy->Visible());
}

}  // namespace
}  // namespace velquor
