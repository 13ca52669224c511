// The agreement management view end to end: the demo's rows, verifying one, adding one through the entry
// dialog and voiding one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "agreement_view_suite.h"
#include "common/intf/yhxx_service_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "grid/adv_string_grid.h"
#include "velquor/payment/agreement_manager/agreement_manager_view.h"
#include "velquor/payment/new_sfxy_dialog.h"
#include "velquor/widgets/grid_oper_mgr.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Cells takes the column first, then the row, so both constants go in as the first argument.
constexpr int kSfxyViewDateColumn = 10;
constexpr int kSfxyViewStatusColumn = 11;

// Row 0 of the grid is not an agreement: grid row n shows Agreements()[n - 1], so row 6 pairs with
// index 5 and an added row 7 with index 6. The tests call the view's own click handlers and then
// compare the cells, the records behind them and the posts the gateway received.
class SfxyManagerViewTest : public m7test::AgreementViewSuite<velquor::TFrmDwsfxygl> {
protected:
  // Seven rows are the six listed agreements and the heading. The tests address rows by number, so
  // they start only once the list has filled the grid, within 5000 ms.
  void Open() {
    Show(1700, 700);
    ASSERT_TRUE(driver_.WaitUntil([&] { return view_->Grid()->RowCount() == 7; }, 5000)) << Texts();
  }
  std::string Status(int row) const { return view_->Grid()->Cells(kSfxyViewStatusColumn, row); }
  // The links are the text of a separate overlay grid whose rows run parallel to the main grid's;
  // a row that offers no operation reads "".
  std::string Links(int row) const { return view_->Operations()->OverlayGrid().Cells(0, row); }
  // The paths of this test's agreement posts, follow-ups left out.
  std::vector<std::string> AgreementPosts() const {
    std::vector<std::string> paths;
    for (const std::string& path : host_->PostedPaths(firstPost_)) {
      // The "/sfxy/" test comes first and guarantees at least six characters, so size() - 2 cannot
      // wrap around. A path ending in "sfxyyz" is kept, one ending in "sfxyyzfk" is dropped.
      if (path.find("/sfxy/") != std::string::npos && path.substr(path.size() - 2) != "fk") paths.push_back(path);
    }
    return paths;
  }
};

TEST_F(SfxyManagerViewTest, RowsCarryTheDictionarysNamesAndVerifyingAnUnverifiedRowSendsItsAgreement) {
  Open();
  grid::TAdvStringGrid& grid = *view_->Grid();
  EXPECT_EQ(grid.Cells(2, 6), "中国工商银行");  // the list leaves the names empty
  EXPECT_EQ(grid.Cells(4, 6), "中国工商银行深圳南山支行");
  EXPECT_EQ(Status(6), "未验证");
  EXPECT_EQ(Links(6), "作废  修改  验证");

  // Copied before the click, because verifying changes the row's status and date while the message
  // must carry the values from before.
  json sent = view_->Agreements()[5];
  Yes();
  view_->LinkClick(6, "验证");
  EXPECT_EQ(Status(6), "验证通过") << Texts();
  // Only the length is checked, 10 for the date, 1 for the space and 8 for the time, as the moment
  // itself varies.
  EXPECT_EQ(grid.Cells(kSfxyViewDateColumn, 6).size(), 19u);  // yyyy-mm-dd hh:nn:ss
  // The row as listed goes out, unverified and undated, with the modifier the view fills in.
  sent["xgrDm"] = view_->Agreements()[5].value("xgrDm", "");
  EXPECT_EQ(sent.value("sfxydjuuid", ""), "XYUUID0006");
  m7test::ExpectAgreementMessage(OnlyBodyTo("dkdj/sfxy/sfxyyz"), "HXZGZS00041Request",
                                 "TaxMLBw_SBFZS_ZS_00041_Request_V1.0.xsd", sent);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"是否确认验证协议？", "验证成功，协议已可以使用。"}));
  ExpectNotLogged({"4000023309200166606", "深圳市南山区云帆科技有限公司"});
}

TEST_F(SfxyManagerViewTest, ANewAgreementIsNumberedThenSavedAndJoinsTheRowsWithoutAQuery) {
  Open();
  const std::string account = "6222021001199887766";
  // Registered before btnNewClick, since the dialog is modal and this handler has to run while
  // that call is still in progress.
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TFrmNewSfxy&>(form);
    dialog.rbByxpk->SetChecked(true);
    ASSERT_GE(dialog.cbbSwjg->Items().Count(), 2);
    dialog.cbbSwjg->SetItemIndex(1);
    const common::TXzqhInfo* region = nullptr;
    for (const common::TXzqhInfo* candidate : common::GetIYhxxServiceIntf()->GetXzqhInfoList()) {
      if (candidate->xzqhDm == "440300") region = candidate;
    }
    ASSERT_NE(region, nullptr);
    dialog.edtXzqhCompleteSelect(nullptr, const_cast<common::TXzqhInfo*>(region));
    // The bank is found by its name, so the test does not depend on the order of the items; -1
    // means it is not there.
    int bankKind = -1;
    for (int i = 0; i < dialog.cbbYhhb->Items().Count(); ++i) {
      if (dialog.cbbYhhb->Items()[i] == "招商银行") bankKind = i;
    }
    ASSERT_GE(bankKind, 0);
    dialog.cbbYhhb->ClickItem(bankKind);
    const common::TBankInfo* branch = nullptr;
    // The branch is sought among the chosen region's banks, so the region must be found first.
    // With several "308" branches the last one is taken.
    for (const common::TBankInfo* candidate : region->banks) {
      if (candidate->yhhbDm == "308") branch = candidate;
    }
    ASSERT_NE(branch, nullptr);
    dialog.edtKhyhCompleteSelect(nullptr, const_cast<common::TBankInfo*>(branch));
    dialog.edtZhmc->SetText("深圳市南山区云帆科技有限公司");
    dialog.edtJfzh->SetText(account);
    dialog.btnSaveClick(nullptr);
    // Leaves the dialog after the save; the agreement already saved still has to appear as a row.
    dialog.btnCancelClick(nullptr);
  });
  view_->btnNewClick(nullptr);
  ASSERT_EQ(view_->Grid()->RowCount(), 8) << Texts();
  EXPECT_EQ(view_->Grid()->Cells(5, 7), account);
  EXPECT_EQ(view_->Grid()->Cells(6, 7), "3244030000003");
  EXPECT_EQ(Status(7), "未验证");
  // The single sfxycx is the one from opening the view; reloading the list after the save would
  // add a second. The number must be drawn before the save that carries it.
  EXPECT_EQ(AgreementPosts(),
            (std::vector<std::string>{gateway::RoutePath("dkdj/sfxy/sfxycx"), gateway::RoutePath("dkdj/sfxy/sfxyhsc"),
                                      gateway::RoutePath("dkdj/sfxy/sfxybc")}));
  // The save carries the number the first post drew and the typed account.
  const std::string savedMessage = m7test::SentData(OnlyBodyTo("dkdj/sfxy/sfxybc"));
  const std::vector<std::string> savedElements = {"<sfxyh>3244030000003</sfxyh>", "<jkzh>" + account + "</jkzh>",
                                                   "<pkbz>5</pkbz>"};
  for (const std::string& element : savedElements) {
    EXPECT_NE(savedMessage.find(element), std::string::npos) << element;
  }
  // The registration uuid was not part of the entry; the record has to take it over once saved.
  const json saved = view_->Agreements()[6];
  EXPECT_EQ(saved.value("sfxydjuuid", ""), "XYUUID0003");
  EXPECT_EQ(saved.value("jkzh", ""), account);
  ExpectNotLogged({account, "深圳市南山区云帆科技有限公司"});
}

TEST_F(SfxyManagerViewTest, AVoidedRowEndsInPlace) {
  Open();
  Yes();
  view_->LinkClick(1, "作废");
  // The voided agreement keeps its row and only its status changes, and the empty links leave
  // nothing more to do with it. The posts below show that no second list query brought this about.
  EXPECT_EQ(Status(1), "协议终止") << Texts();
  EXPECT_EQ(Links(1), "");
  const ordered_json voided = OnlyBodyTo("dkdj/sfxy/sfxyzf");
  EXPECT_EQ(voided.value("sfxydjuuid", ""), "XYUUID0001");
  EXPECT_EQ(AgreementPosts(), (std::vector<std::string>{gateway::RoutePath("dkdj/sfxy/sfxycx"),
                                                        gateway::RoutePath("dkdj/sfxy/sfxyzf")}));
  ExpectNotLogged({"755912345610801", "深圳市南山区云帆科技有限公司"});
}

}  // namespace
