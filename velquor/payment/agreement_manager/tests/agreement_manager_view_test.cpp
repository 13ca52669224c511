// The agreement management view: its rows and links by flag and status, the annuity column of area
// "45", and each row operation with what it changes in place and when it reloads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/payment/agreement_manager/agreement_manager_view.h"
#include "velquor/payment/new_sfxy_dialog.h"
#include "velquor/payment/select_njbz_dialog.h"
#include "velquor/payment/tests/agreement_test_world.h"
#include "velquor/widgets/grid_oper_mgr.h"

namespace velquor {
namespace {

constexpr int kStatusColumn = 11;

// The world scripts the services, records their calls and collects the messages. A test opens the
// view itself, so that it can change the list, the area or a failure before the first load runs.
class AgreementManagerViewTest : public ::testing::Test {
protected:
  AgreementManagerViewTest() {
    RegisterViewClass(&TFrmDwsfxygl::StaticClass(), ViewId(kAgreementManagerMenuCode));
    // One row per flag and status the links depend on.
    world.sfxy->list =
        nlohmann::json::array({testing::SavedAgreement("A", "3", "01"), testing::SavedAgreement("B", "5", "03"),
                               testing::SavedAgreement("C", "5", "02"), testing::SavedAgreement("D", "5", "04"),
                               testing::SavedAgreement("E", "1", "01"), testing::SavedAgreement("F", "0", "01")});
    // A name of blanks and an empty one both count as missing: row 2 is still expected to show
    // 中国建设银行 and 建设银行南山支行.
    world.sfxy->list[1]["yhhbMc"] = " ";  // named from the dictionary
    world.sfxy->list[1]["yhyywdMc"] = "";
    // Given in lower case, and still expected to read as 职业年金协议 in column 13.
    world.sfxy->list[1]["zynjxybz"] = "y";
  }
  // The view is freed in the body because the members, with the world it uses, are destroyed only
  // after it. The pointer is null when a test ended before the view was made.
  ~AgreementManagerViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  void Open() {
    view = testing::MenuView<TFrmDwsfxygl>(kAgreementManagerMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 700);
    view->Show();
    // The first load is posted to the view, so Show can return before it has run; up to 2000 ms
    // are allowed for the one list query.
    ASSERT_TRUE(world.driver.WaitUntil([&] { return Lists() == 1; }, 2000));
  }
  // Counts the list queries so far. The tests use it to tell a row changed in place (count
  // unchanged) from a reload (count one higher).
  size_t Lists() const {
    size_t count = 0;
    for (const auto& call : world.sfxy->calls) count += call.operation == "GetSfxyLb";
    return count;
  }
  // The links are read from column 0 of the operations' overlay grid, whose row numbers match
  // those of the main grid.
  std::string Links(int row) { return view->Operations()->OverlayGrid().Cells(0, row); }
  std::string Status(int row) { return view->Grid()->Cells(kStatusColumn, row); }
  // Must be called before the click, since the question is asked and answered while LinkClick
  // runs. The answer 1 confirms; 2 declines.
  void Yes() { world.services.host.ui->QueueAnswer(1); }

  testing::AgreementWorld world;
  TFrmDwsfxygl* view = nullptr;
};

TEST_F(AgreementManagerViewTest, RowsShowDictionaryNamesStatesAndTheLinksTheirFlagAndStatusAllow) {
  Open();
  grid::TAdvStringGrid& grid = *view->Grid();
  // The heading and the six agreements.
  ASSERT_EQ(grid.RowCount(), 7);
  EXPECT_EQ(world.yhxx->loads, 1);
  EXPECT_EQ(grid.Cells(1, 1), "深圳测试有限公司");
  EXPECT_EQ(grid.Cells(2, 2), "中国建设银行");
  EXPECT_EQ(grid.Cells(3, 2), "南山区");
  EXPECT_EQ(grid.Cells(4, 2), "建设银行南山支行");
  EXPECT_EQ(grid.Cells(12, 1), "费批扣");
  EXPECT_EQ(grid.Cells(12, 6), "所有非批扣");
  EXPECT_EQ(grid.Cells(13, 2), "职业年金协议");
  EXPECT_EQ(grid.Cells(13, 1), "非职业年金协议");
  // Statuses 01, 03, 02 and 04 give the first four texts; E and F are 01 again, with other flags.
  const std::vector<std::string> states = {"未验证", "验证失败", "验证通过", "协议终止", "未验证", "未验证"};
  // Only flags 3 and 5 get links here. An unverified agreement can be voided, changed or verified,
  // a failed one only voided, a verified one changed or revoked, and the ended row D has none. E
  // is unverified like A, yet its flag 1 leaves it without links.
  const std::vector<std::string> links = {"作废  修改  验证", "作废", "修改  撤销", "", "", ""};
  for (int row = 1; row <= 6; ++row) {
    EXPECT_EQ(Status(row), states[row - 1]) << row;
    EXPECT_EQ(Links(row), links[row - 1]) << row;
  }
  // Outside area "45" the annuity column keeps its texts and is hidden by a width of 0.
  EXPECT_EQ(grid.ColWidths(13), 0);
  EXPECT_EQ(grid.ColWidths(14), 150);
}

TEST_F(AgreementManagerViewTest, EmptyAndFailedListsSayWhy) {
  // The service does answer one agreement, but its flag 2 keeps it out of the rows, so the view
  // reports an empty list.
  world.sfxy->list = nlohmann::json::array({testing::SavedAgreement("X", "2", "01")});  // dropped
  Open();
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"未查询到社保费三方协议信息。"});
  world.sfxy->listFails = true;
  world.sfxy->error = "网络中断";
  view->btnRefreshClick(nullptr);
  // Messages() hands over what came since its last call, so the text of the first load is not
  // expected again.
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"网络中断"});
  // After a failed load both buttons must work, or the user could not try again.
  EXPECT_TRUE(view->btnNew->Enabled());
  EXPECT_TRUE(view->btnRefresh->Enabled());
}

TEST_F(AgreementManagerViewTest, VoidAndRevokeEndTheAgreementInPlaceAndRefusalsReload) {
  Open();
  world.services.host.ui->QueueAnswer(2);
  view->LinkClick(1, "作废");  // not confirmed
  // Still the first list query alone: a declined question sends nothing.
  EXPECT_EQ(world.sfxy->Operations().size(), 1u);
  Yes();
  view->LinkClick(1, "作废");
  EXPECT_EQ(world.sfxy->calls.back().agreement, nlohmann::json({"10114403000046211548", "91440300MA5TEST01X", "A"}));
  EXPECT_EQ(world.Messages(),
            (std::vector<std::string>{"是否确定作废该协议？", "是否确定作废该协议？", "协议作废成功。"}));
  EXPECT_EQ(Status(1), "协议终止");
  EXPECT_EQ(Links(1), "");
  // No further query: the row was ended in place, and its links went with the status.
  EXPECT_EQ(Lists(), 1u);

  // The value kept for area 4403 is what the revocation must send as xgrDm.
  world.differ->values["4403/sfxy_xgrdm"] = "XGR01";
  Yes();
  view->LinkClick(3, "撤销");
  EXPECT_EQ(world.sfxy->calls.back().operation, "synRevokeSfxy");
  EXPECT_EQ(world.sfxy->calls.back().agreement["xgrDm"], "XGR01");
  EXPECT_EQ(Status(3), "协议终止");
  EXPECT_EQ(Links(3), "");
  EXPECT_EQ(Lists(), 1u);
  // Empties the collected messages, so that the comparison below holds just those of the two
  // refusals.
  world.Messages();

  // A reply with a message is a refusal, which reloads the list. That reload also brings row 3
  // back as verified, so it can be revoked again below.
  world.sfxy->deleteMessage = "协议已被使用";
  Yes();
  view->LinkClick(2, "作废");
  world.sfxy->revokeCode = "FBE";
  world.sfxy->revokeMessage = "银行未响应";
  Yes();
  view->LinkClick(3, "撤销");
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"是否确定作废该协议？", "协议作废失败，失败原因：协议已被使用",
                                                        "协议撤销后无法进行社保费批扣，是否确认撤销？",
                                                        "协议撤销失败，失败原因：银行未响应"}));
  EXPECT_EQ(Lists(), 3u);
  EXPECT_EQ(Status(3), "验证通过");  // the service's state again

  // Here the call itself fails instead of being refused: the error is shown as it is and the list
  // is not reloaded, so the count stays at 3.
  world.sfxy->deleteOk = false;
  world.sfxy->error = "网络中断";
  Yes();
  view->LinkClick(2, "作废");
  EXPECT_EQ(world.Messages().back(), "网络中断");
  EXPECT_EQ(Lists(), 3u);
}

TEST_F(AgreementManagerViewTest, VerifyingMarksTheRowAndARefusalReloads) {
  Open();
  Yes();
  view->LinkClick(1, "验证");
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"是否确认验证协议？", "验证成功，协议已可以使用。"}));
  EXPECT_EQ(Status(1), "验证通过");
  EXPECT_EQ(view->Grid()->Cells(10, 1).size(), 19u);
  // With status 02 the row gets the links row 3 showed from the start, though its flag is 3 and
  // not 5.
  EXPECT_EQ(Links(1), "修改  撤销");
  // Another verified debit agreement refuses it; the check queries the list and the refusal reloads it.
  world.sfxy->list[2]["pkbz"] = "3";
  size_t before = Lists();
  Yes();
  view->LinkClick(1, "验证");
  EXPECT_EQ(world.Messages().back(), "单位已存在有效的银行代扣协议，如需修改请撤销原协议。");
  EXPECT_EQ(Lists(), before + 2);
  // The reload replaces the mark set in place above, because the scripted list still holds A as
  // unverified.
  EXPECT_EQ(Status(1), "未验证");
  // C gets its old flag back so that the check has no conflict to report and the failing call is
  // what stops the verification.
  world.sfxy->list[2]["pkbz"] = "5";
  world.sfxy->checkOk = false;
  world.sfxy->error = "网络中断";
  before = Lists();
  Yes();
  view->LinkClick(1, "验证");
  EXPECT_EQ(world.Messages().back(), "网络中断");
  EXPECT_EQ(Lists(), before + 1);  // the check's own query only
  EXPECT_EQ(Status(1), "未验证");
}

TEST_F(AgreementManagerViewTest, NewAndChangedAgreementsComeFromTheEntryDialogWithoutAQuery) {
  Open();
  // Set before the click, because LinkClick returns only after the dialog has closed.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    dialog.rbByxpk->SetChecked(true);
    dialog.edtJfzh->SetText("6217000000009999");
    dialog.btnSaveClick(nullptr);
    // The save alone decides: the row keeps the new account although the dialog is then closed
    // through its cancel button.
    dialog.btnCancelClick(nullptr);
  });
  view->LinkClick(1, "修改");
  EXPECT_EQ(view->Grid()->Cells(5, 1), "6217000000009999");
  EXPECT_EQ(view->Grid()->Cells(12, 1), "费非批扣");
  // Cancelled without a save, so no row is added.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrCancel); });
  view->btnNewClick(nullptr);
  EXPECT_EQ(view->Grid()->RowCount(), 7);
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    dialog.rbByxpk->SetChecked(true);
    dialog.cbbSwjg->SetItemIndex(1);
    // The world hands out const regions and banks while the handlers take plain pointers, hence
    // the casts.
    dialog.edtXzqhCompleteSelect(nullptr, const_cast<common::TXzqhInfo*>(world.Region(3)));
    dialog.cbbYhhb->ClickItem(1);
    dialog.edtKhyhCompleteSelect(nullptr, const_cast<common::TBankInfo*>(world.Region(3)->banks[0]));
    dialog.edtZhmc->SetText("深圳测试有限公司");
    dialog.edtJfzh->SetText("6217000000007777");
    dialog.btnSaveClick(nullptr);
    dialog.btnCancelClick(nullptr);
  });
  view->btnNewClick(nullptr);
  ASSERT_EQ(view->Grid()->RowCount(), 8);
  EXPECT_EQ(view->Grid()->Cells(5, 7), "6217000000007777");
  EXPECT_EQ(Status(7), "未验证");
  EXPECT_EQ(Links(7), "作废  修改  验证");
  // Both the changed and the added row came from the dialog's data; the first load is still the
  // only query.
  EXPECT_EQ(Lists(), 1u);
}

TEST_F(AgreementManagerViewTest, AnnuityAreaOffersTheFlagAndSendsOnlyAChange) {
  // Set before Open, so that the columns and links are built for this area.
  world.SetArea("45");
  Open();
  EXPECT_EQ(view->Grid()->ColWidths(13), 100);
  EXPECT_EQ(view->Grid()->ColWidths(14), 180);
  EXPECT_EQ(Links(1), "作废  修改  验证  修改年金标志");
  // Row 5 has no other operation, so the annuity flag is offered whatever the agreement's flag
  // allows.
  EXPECT_EQ(Links(5), "修改年金标志");
  // Sets the reply to the next dialog. The inner function copies both values, since it runs after
  // this one has returned.
  auto answer = [&](bool cancel, bool yes) {
    world.driver.OnNextModal([cancel, yes](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmSelectNjbz&>(form);
      if (cancel) return dialog.btnCancelClick(nullptr);
      (yes ? dialog.rbYes : dialog.rbNo)->SetChecked(true);
      dialog.btnSaveClick(nullptr);
    });
  };
  answer(true, true);
  view->LinkClick(1, "修改年金标志");
  answer(false, false);  // row 1 is no annuity agreement already
  view->LinkClick(1, "修改年金标志");
  // Neither the cancelled dialog nor the unchanged choice reached the service.
  EXPECT_EQ(world.sfxy->Operations().size(), 1u);
  world.sfxy->annuityReply = "5L+u5pS55oiQ5Yqf";  // "修改成功"
  answer(false, true);
  view->LinkClick(1, "修改年金标志");
  // The flag is sent as "0" for yes; row 2 below, set to no, sends "1".
  EXPECT_EQ(world.sfxy->calls[1].agreement, nlohmann::json({"10114403000046211548", "A", "0"}));
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"修改成功"});
  EXPECT_EQ(Lists(), 2u);
  world.sfxy->annuityReply = "not base64!";
  answer(false, false);
  view->LinkClick(2, "修改年金标志");
  // The call before the last: another one follows it even when the reply cannot be read.
  EXPECT_EQ(world.sfxy->calls[world.sfxy->calls.size() - 2].agreement,
            nlohmann::json({"10114403000046211548", "B", "1"}));
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"修改职业年金标志失败：返回结果无法解析。"});
  world.sfxy->annuityOk = false;
  world.sfxy->error = "超时";
  // Row 2 still counts as an annuity agreement, so choosing no is a change again and does reach
  // the failing service.
  answer(false, false);
  view->LinkClick(2, "修改年金标志");
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"修改职业年金标志失败：超时"});
}

}  // namespace
}  // namespace velquor
