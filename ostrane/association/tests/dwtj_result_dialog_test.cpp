// The batch result dialog: the cells of both modes, the column given up in unit-number mode, a failure
// named twice, the numbers in the sentence's gaps, and a picture of each mode.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grid/virtual_string_tree.h"
#include "ostrane/association/dwtj_result_dialog.h"
#include "ostrane/association/tests/unit_query_world.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/text_layout.h"
#include "vcl/testing/test_driver.h"

namespace ostrane {
namespace {

class DwtjResultTest : public ::testing::Test {
protected:
  // Built in the body, after world has registered its services and set the layout folder; as the
  // last member, form is also freed before them.
  DwtjResultTest() { form.reset(vcl::Create<TfrmDwtjResult>(nullptr)); }

  testing::UnitQueryWorld world;
  vcl::driver::TestDriver driver;
  std::unique_ptr<TfrmDwtjResult, vcl::Freer> form;
};

TEST_F(DwtjResultTest, AssociationFailuresShowTheirUnitAgencyAndReason) {
  // The name's part before "_" becomes the unit cell; "_#_" divides the reason into agency and
  // text.
  form->AddFailure("4403001_J01", "深圳市南山区社保局_#_[E1]材料不清晰");
  form->AddFailure("4403002_J02", "福田区社保局_#_" + std::string(1200, 'x'));
  // A repeated name replaces the earlier reason and keeps its row, so the count is 3 and the
  // successes are 5 - 3 = 2.
  form->AddFailure("4403001_J01", "深圳市南山区社保局_#_[E2]重复申请");  // the same name again
  form->AddFailure("4403003_J03", "无分隔的原因");
  form->SetTotal(5);
  form->Fill();
  EXPECT_EQ(form->FailureCount(), 3);
  EXPECT_EQ(form->lblTotal->Caption(), "5");
  EXPECT_EQ(form->lblSusess->Caption(), "2");
  EXPECT_EQ(form->lblErr->Caption(), "3");
  EXPECT_FALSE(form->pnlHqdwcbxx->Visible());
  EXPECT_EQ(form->vtGldjList->RootNodeCount(), 3u);
  EXPECT_EQ(form->CellText(0, 0), "1");
  EXPECT_EQ(form->CellText(0, 1), "4403001");
  EXPECT_EQ(form->CellText(0, 2), "深圳市南山区社保局");
  EXPECT_EQ(form->CellText(0, 3), "[E2]重复申请");
  // Reasons are cut to 1000 characters; 1200 went in.
  EXPECT_EQ(form->CellText(1, 3), std::string(1000, 'x'));
  // Without the "_#_" the agency is empty and the whole text is the reason.
  EXPECT_EQ(form->CellText(2, 2), "");
  EXPECT_EQ(form->CellText(2, 3), "无分隔的原因");
  EXPECT_EQ(form->vtGldjList->GetHint(form->vtGldjList->GetFirst(), 2), "深圳市南山区社保局");
  EXPECT_EQ(form->lbl2->Caption(), "本次共添加       个关联申请，其中       个关联申请添加成功，      个关联申请添加失败");
  // The total stands in the first gap, right after "本次共添加".
  EXPECT_EQ(form->lblTotal->Left(), form->lbl2->Left() + vcl::MeasureText(form->lbl2->Font(), "本次共添加").cx);

  form->Show();
  vcl::RenderToSurface(*form).SavePng(std::string(M7_BIN_DIR) + "/association_dwtj_result.png");
}

TEST_F(DwtjResultTest, UnitNumberModeGivesTheAgencyColumnsWidthToTheReason) {
  grid::TVTHeader& header = form->vtGldjList->Header();
  const int agency = header.Column(2).Width();
  const int reason = header.Column(3).Width();
  form->SetUnitNumberMode(true);
  EXPECT_FALSE(header.Column(2).Visible());
  EXPECT_EQ(header.Column(3).Width(), reason + agency);
  EXPECT_EQ(form->lbl2->Caption(), "本次共添加       个单位编号，其中       个单位编号添加成功，      个单位编号添加失败");
  // In this mode neither text is split: the number keeps its "_001" and the reason its "_#_".
  form->AddFailure("4403_001", "未查询到_#_此单位");
  EXPECT_EQ(form->CellText(0, 1), "4403_001");
  EXPECT_EQ(form->CellText(0, 2), "");
  EXPECT_EQ(form->CellText(0, 3), "未查询到_#_此单位");

  // Switching back must return to the first widths; otherwise the reason column would grow by the
  // agency's width at each round.
  form->SetUnitNumberMode(false);
  EXPECT_TRUE(header.Column(2).Visible());
  EXPECT_EQ(header.Column(3).Width(), reason);
  form->SetUnitNumberMode(true);

  // The form already exists here, and setting the switch still counts. The panel stayed hidden in
  // the other test, which neither sets the switch nor uses this mode.
  world.syspzxx.xtcs["ENABLE_CBDJSSHQ"] = "Y";
  form->SetTotal(3);
  form->AddFailure("44030000002", "获取单位信息失败,未查询到此单位编号");
  form->Fill();
  EXPECT_TRUE(form->pnlHqdwcbxx->Visible());
  form->Show();
  vcl::RenderToSurface(*form).SavePng(std::string(M7_BIN_DIR) + "/association_dwtj_result_units.png");
}

}  // namespace
}  // namespace ostrane
