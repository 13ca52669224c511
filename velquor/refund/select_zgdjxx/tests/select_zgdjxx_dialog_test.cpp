// The over-payment selection dialog against a scripted refund service on the virtual clock: the search
// on showing (not in area "31"), narrowing filters that ask the gateway nothing, the grey rows without a
// receipt that are never handed back, and the pick mode's linked and group check boxes.

#include "velquor/refund/select_zgdjxx/select_zgdjxx_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/test_driver.h"
#include "velquor/refund/tests/refund_test_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

// The period end is built from the first eight characters of the start: "2024-01-01" gives
// "2024-01-28". The id also makes "grdjxh" and "sfzjhm", so row 1 has the ID number "A1".
json SelectionOverpayment(const std::string& id, const std::string& yzpzxh, const std::string& start,
                          const std::string& hyzt) {
  return {{"id", id},         {"grdjxh", "G" + id}, {"yzpzxh", yzpzxh}, {"yzmxxh", "1"},
          {"zsxm_dm", "10201"}, {"zspm_dm", "P"},   {"zszm_dm", ""},    {"grxm", "张三"},
          {"sfzjlx_dm", "201"}, {"sfzjhm", "A" + id}, {"skssqq", start}, {"skssqz", start.substr(0, 8) + "28"},
          {"hyzt", hyzt},       {"tdfje", "10.00"}};
}

class FrmSelectZgdjxxTest : public ::testing::Test {
protected:
  FrmSelectZgdjxxTest() : scopedClock(clock) {}
  ~FrmSelectZgdjxxTest() override {
    // A test that frees the dialog itself must set the pointer to null, or it would be freed
    // twice.
    if (dialog != nullptr) dialog->Free();
  }

  // One search answers two over-payments of 2024: R1 with a receipt, R2 (March) without.
  void ScriptSearch() {
    // Serials follow the number of requests made so far: with none they are S1 and S2, after four
    // they are S5 and S6. Call this right before the search it is meant for.
    const std::string first = "S" + std::to_string(service->submits.size() + 1);
    const std::string second = "S" + std::to_string(service->submits.size() + 2);
    service->polls[first] = {0, 0, json::array({"K1"})};
    service->overpaymentData["K1"] = json::array({SelectionOverpayment("1", "V1", "2024-01-01", ""),
                                                  SelectionOverpayment("2", "V2", "2024-03-01", "02")});
    // The only receipt names voucher V1, which leaves over-payment 2 with V2 unmatched.
    service->polls[second] = {0, 0,
                              json::array({{{"yzpzxh", "V1"}, {"hzmxxh", "1"}, {"zsxmDm", "10201"},
                                            {"zspmDm", "P"}, {"skzlDm", "10"}, {"syktdje", "10.00"},
                                            {"dzsphm", "T1"}, {"sbjbjgDm", "JG01"}, {"sbh", "DW01"}}})};
  }
  void OpenQuery(const std::string& area) {
    // The area is set before the dialog is created because it changes how the dialog behaves, such
    // as whether it searches when shown.
    services.host.platform->SetAreaCode(area);
    dialog = vcl::Create<TFrmSelectZgdjxx>(nullptr);
    dialog->SetSearch({.sbjbjgDm = "JG01", .dwbh = "DW01", .wayCode = "1", .taxOffices = {"13101"},
                       .voucherKinds = json::array({{{"pzzl_dm", "A"}, {"sylx_dm", "1"}}}), .zsxmDmList = nullptr});
    dialog->Show();
    // Messages are pumped after showing so that the opening search has run by the time a test
    // looks at the requests. Pick mode has no search and needs no pump.
    vcl::Application->ProcessMessages();
  }
  void OpenPick(const std::string& area, const json& rows) {
    services.host.platform->SetAreaCode(area);
    dialog = vcl::Create<TFrmSelectZgdjxx>(nullptr);
    dialog->SetPickRows(rows);
    dialog->Show();
  }
  Texts SubmittedOps() {
    Texts ops;
    for (const auto& submit : service->submits) ops.push_back(submit["op"]);
    return ops;
  }
  Texts ShownIds() {
    Texts ids;
    for (const auto& row : dialog->ShownRows()) ids.push_back(row.value("id", ""));
    return ids;
  }
  // Sets the two months and calls the click handler directly; the other filter boxes keep what the
  // test put in them.
  void Filter(const std::string& start, const std::string& end) {
    dialog->dtFkssqq->SetText(start);
    dialog->dtFkssqz->SetText(end);
    dialog->btnSearchZgmxtfClick(nullptr);
  }

  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
  // service and services are references into world, so world has to be declared before them. In
  // the same way clock stands before scopedClock, which is built from it.
  testing::RefundTestWorld world;
  rtl::ComPtr<testing::FakeTfglService>& service = world.service;
  testing::ViewServices& services = world.services;
  vcl::driver::TestDriver driver;
  TFrmSelectZgdjxx* dialog = nullptr;
};

TEST_F(FrmSelectZgdjxxTest, QueryModeSearchesWhenShownExceptInArea31) {
  ScriptSearch();
  OpenQuery("44");
  ASSERT_FALSE(service->submits.empty());
  EXPECT_EQ(service->submits[0]["op"], "zgdjfyqc");
  EXPECT_EQ(service->submits[0]["args"]["dwbh"], "DW01");
  EXPECT_EQ(service->submits[1]["op"], "10287");
  EXPECT_EQ(service->submits[1]["args"]["xtgnDm"], "SBF00001A0700061");
  // Row 2 has no receipt, yet a successful search shows no warning about it; that question comes
  // only with btnOk.
  EXPECT_EQ(world.Messages(), Texts{});
  ASSERT_EQ(ShownIds(), (Texts{"1", "2"}));
  EXPECT_EQ(dialog->Grid()->Cells(0, 0), "序号");
  EXPECT_EQ(dialog->Grid()->Cells(1, 1), "张三");
  EXPECT_EQ(dialog->Grid()->Cells(11, 1), "10.00");
  // Column 22 of the second row shows the text for its "hyzt" code "02".
  EXPECT_EQ(dialog->Grid()->Cells(22, 2), "核验不通过");
  EXPECT_TRUE(dialog->btnOk->Enabled());
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_zgdjxx_select.png");
  dialog->Free();
  dialog = nullptr;

  // The record of requests is emptied so that the checks below see only what the dialog in area
  // "31" sends.
  service->submits.clear();
  OpenQuery("31");
  EXPECT_TRUE(service->submits.empty());
  EXPECT_TRUE(dialog->lblXmStar->Visible());
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_zgdjxx_select31.png");
  // Area "31" requires the identity fields. The name is the first one missing, so the search is
  // refused and nothing is sent.
  dialog->btnSearchZgmxtfClick(nullptr);
  EXPECT_EQ(world.Messages(), Texts{"请输入姓名"});
  EXPECT_TRUE(service->submits.empty());
}

TEST_F(FrmSelectZgdjxxTest, NarrowerFiltersOnlyFilterAndWiderOnesAskAgain) {
  ScriptSearch();
  OpenQuery("31");
  // All three identity fields are filled because area "31" refuses a search without them.
  dialog->edtXm->SetText("张三");
  dialog->cbbZjlx->SetItemIndex(dialog->cbbZjlx->RelateItems().IndexOf("201"));
  dialog->edtZjhm->SetText("A1");
  Filter("2024-01", "2024-06");
  // Over-payments come first, then receipts, then the payment kinds. These four requests are the
  // base for the counts further down.
  ASSERT_EQ(SubmittedOps(), (Texts{"zgdjfyqc", "10287", "jflb", "jflb"}));
  const json& query = service->submits[0]["args"];
  // Months are widened to whole days: 2024-01 starts on the 1st and 2024-06 ends on the 30th.
  EXPECT_EQ(query["skssqq"], "2024-01-01");
  EXPECT_EQ(query["skssqz"], "2024-06-30");
  // The name is sent in an encoded form, the ID number as typed.
  EXPECT_EQ(query["grxm"], "5byg5LiJ");
  EXPECT_EQ(query["sfzjhm"], "A1");
  // The scripted service answers both rows whatever the filter says. Row 2 has the number "A2" and
  // is dropped by the filter on the loaded rows.
  EXPECT_EQ(ShownIds(), Texts{"1"});

  // Row 1 belongs to January and falls outside the new start, and row 2 still fails on its ID
  // number.
  Filter("2024-02", "2024-06");
  EXPECT_EQ(ShownIds(), Texts{});
  dialog->cbbHyzt->SetItemIndex(2);  // 核验不通过
  // The months fit row 1 again, but its empty status is not "02".
  Filter("2024-01", "2024-06");
  EXPECT_EQ(ShownIds(), Texts{});
  dialog->cbbHyzt->SetItemIndex(1);  // 未申请
  // An empty status counts as "未申请", so row 1 comes back, and the earlier end month still covers
  // it.
  Filter("2024-01", "2024-05");
  EXPECT_EQ(ShownIds(), Texts{"1"});
  // Three further searches were made and none of them added a request.
  EXPECT_EQ(service->submits.size(), 4u);

  // Scripted only now because the serials depend on the four requests already made.
  ScriptSearch();
  // The start lies one month before the loaded range, so the loaded rows cannot answer it and the
  // full set of four requests is made again.
  Filter("2023-12", "2024-06");
  ASSERT_EQ(service->submits.size(), 8u);
  EXPECT_EQ(service->submits[4]["op"], "zgdjfyqc");
  EXPECT_EQ(service->submits[4]["args"]["skssqq"], "2023-12-01");
}

TEST_F(FrmSelectZgdjxxTest, RowsWithoutReceiptAreGreyAndNeverHandedBack) {
  ScriptSearch();
  OpenQuery("44");
  ASSERT_EQ(ShownIds(), (Texts{"1", "2"}));
  // Kind 10 ends in 0, which is what the grid colours grey.
  EXPECT_EQ(dialog->ShownRows()[1]["nType"], 10);
  // The answer is queued before the click because the question is asked and answered within
  // btnOkClick.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  dialog->btnOkClick(nullptr);
  EXPECT_EQ(world.Messages(), Texts{"存在未入库职工明细，将不提交退费申请，是否继续？"});
  // With "no" the dialog stays open and the user can search again or cancel.
  EXPECT_EQ(dialog->ModalResult(), vcl::mrNone);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  dialog->btnOkClick(nullptr);
  EXPECT_EQ(dialog->ModalResult(), vcl::mrOk);
  // With "yes" the row without a receipt is left out and only row 1 is handed back.
  ASSERT_EQ(dialog->Result().size(), 1u);
  EXPECT_EQ(dialog->Result()[0]["id"], "1");
}

TEST_F(FrmSelectZgdjxxTest, IdNumberBoxKeepsLettersAndDigits) {
  OpenPick("44", json::array());
  // Text that is set or pasted passes no key press, so the box has to clean it on change: the
  // blank and the hyphen go, the lower-case x stays.
  dialog->edtZjhm->SetText("1101 01-199x");
  EXPECT_EQ(dialog->edtZjhm->Text(), "110101199x");
  // A refused key is set to 0, which discards it in the VCL. "中" is a letter in Unicode but is
  // refused as well.
  for (char32_t key : {U'-', U' ', U'中'}) {
    char32_t typed = key;
    dialog->edtZjhmKeyPress(nullptr, typed);
    EXPECT_EQ(typed, 0u);
  }
  char32_t digit = U'7';
  dialog->edtZjhmKeyPress(nullptr, digit);
  EXPECT_EQ(digit, U'7');
}

// Rows a and c are linked by K1, which c carries inside "zszd". K2 and K9 occur once each, so b
// and d have no partner. Only a and b share a levy item.
json PickRows() {
  return rtl::ParseJson(R"([
      {"id": "a", "nType": 21, "kbUuid": "K1", "zsxmDm": "10201", "skssqq": "2024-01-01", "xm": "王五"},
      {"id": "b", "nType": 21, "kbUuid": "K2", "zsxmDm": "10201", "skssqq": "2024-02-01", "xm": "王五"},
      {"id": "c", "nType": 22, "zszd": {"kbUuid": "K1", "xm": "王五"}, "zsxmDm": "10202", "skssqq": "2024-01-01"},
      {"id": "d", "nType": 22, "zszd": {"kbUuid": "K9"}, "zsxmDm": "10203", "skssqq": "2024-01-01"}])");
}

TEST_F(FrmSelectZgdjxxTest, PickModeLinksRowsByTheirOverpaymentAndHandsBackTheTicked) {
  OpenPick("44", PickRows());
  EXPECT_EQ(ShownIds(), (Texts{"a", "b", "c", "d"}));
  grid::TAdvStringGrid& grid = *dialog->Grid();
  EXPECT_TRUE(grid.HasCheckBox(0, 0));
  EXPECT_EQ(grid.CellSpan(0, 1).Y, 2);  // a and b share their levy item
  // The last column, "核验状态", is hidden in pick mode.
  EXPECT_EQ(grid.ColWidths(22), 0);
  // Nothing is ticked yet, so the dialog asks for a choice and stays open.
  dialog->btnOkClick(nullptr);
  EXPECT_EQ(world.Messages(), Texts{"请选择待减员职工明细信息"});
  EXPECT_EQ(dialog->ModalResult(), vcl::mrNone);

  driver.ClickCell(*dialog, "grdZgdjxx", 0, 3);  // c, linked to a
  dialog->btnOkClick(nullptr);
  EXPECT_EQ(dialog->ModalResult(), vcl::mrOk);
  Texts handed;
  for (const auto& row : dialog->Result()) handed.push_back(row["id"]);
  // The rows come in grid order although c was the one clicked. b is not included: sharing a
  // merged cell with a does not link it.
  EXPECT_EQ(handed, (Texts{"a", "c"}));
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_zgdjxx_pick.png");
}

TEST_F(FrmSelectZgdjxxTest, Area31PickModeHandsBackEveryRowWithoutBoxes) {
  OpenPick("31", PickRows());
  EXPECT_FALSE(dialog->Grid()->HasCheckBox(0, 1));
  // Column 0 holds row numbers in place of boxes, so there is nothing to tick and btnOk takes all
  // four rows.
  EXPECT_EQ(dialog->Grid()->Cells(0, 4), "4");
  dialog->btnOkClick(nullptr);
  EXPECT_EQ(dialog->ModalResult(), vcl::mrOk);
  EXPECT_EQ(dialog->Result().size(), 4u);
}

}  // namespace
}  // namespace velquor
