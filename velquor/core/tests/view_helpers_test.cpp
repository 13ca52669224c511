// The code-to-text tables, column widths kept per layout, check-box columns and words in cells.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "rtl/ini_file.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/text_layout.h"
#include "velquor/core/code_texts.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/tests/view_services.h"

namespace velquor {
namespace {

using common::ApplyGridTitles;
using common::HitCellLink;
using common::JoinCellLinks;
using common::SaveGridColumnWidths;
using common::SyncGridCheckBoxes;
using common::TGridTitle;

// Text codes must match exactly: DataSourceName knows "02" but gives "" for "2", and GenderName
// knows "9" but not "09". ResultCodeName is the exception, as "00000" is success, the
// unlisted-looking "0" is a failure and only "" stays empty. Numeric tables may start below zero
// (DeclStatusName(-1)) or have gaps (PersonChangeKindName has no 4).
TEST(CodeTextsTest, EachTableGivesItsTextsAndEmptyForOtherCodes) {
  struct Case {
    std::string got, want;
  };
  for (const Case& c : std::vector<Case>{
           {DeclStatusName(-1), "待提交"},           {DeclStatusName(3), "处理中"},
           {DeclStatusName(5), "作废失败"},         {DeclStatusName(6), ""},
           {PayStatusName(5), "处理中"},            {PayStatusName(9), "已抵缴"},
           {PayStatusName(10), ""},                 {PrintStatusName(3), "已作废"},
           {DataSourceName("02"), "特殊缴费"},      {DataSourceName("2"), ""},
           {PayChannelName(3), "银行端缴费凭证缴费"}, {ArrivalStatusName(9), "到账失败"},
           {DeclTypeName(2), "社保费申报（核定）"}, {DeductStatusName("00"), "锁定"},
           {DeductStatusName("0"), ""},             {AgreementCheckStatusName("04"), "协议终止"},
           {BatchDeductKindName(5), "费非批扣"},    {GenderName("9"), "未说明的性别"},
           {GenderName("09"), ""},                  {PersonChangeKindName(6), "撤销"},
           {PersonChangeKindName(4), ""},           {FeedbackStatusName(0), ""},
           {FeedbackStatusName(3), "处理失败"},     {ResultCodeName("00000"), "成功"},
           {ResultCodeName("0"), "失败"},           {ResultCodeName(""), ""},
           {ChangeTypeName(3), "停止"},             {RefundKindName(2), "核定退费单退费"},
           {RefundStatusName(2), "退费失败"},       {ReviewStatusName(3), "不予受理"},
       }) {
    // A wrong row is reported and the loop goes on, so one run shows every text that differs.
    EXPECT_EQ(c.got, c.want);
  }
}

// Members are built in declaration order and destroyed in reverse, so the grid is made after the
// services are registered and freed before they are released. Keep services declared ahead of
// grid.
class GridHelpersTest : public ::testing::Test {
protected:
  GridHelpersTest() : grid(vcl::Create<grid::TAdvStringGrid>(nullptr)) {}
  // The helpers take the settings of the current sub-application, which ViewServices sets to "M7",
  // so the tests read and write that same file.
  rtl::IniFile Settings() { return rtl::IniFile(services.SettingsFile("M7")); }

  testing::ViewServices services;
  std::unique_ptr<grid::TAdvStringGrid, vcl::Freer> grid;
};

// A title list whose length differs from the column count must leave the settings untouched, or
// widths would be filed under a layout they do not belong to.
TEST_F(GridHelpersTest, WidthsAreSavedOnlyWhenTheTitlesMatchTheColumns) {
  grid->SetColCount(3);
  grid->SetColWidths(0, 70);
  grid->SetColWidths(1, 80);
  grid->SetColWidths(2, 90);
  // Two titles against three columns, so not even col_0 is written.
  SaveGridColumnWidths(*grid, "Layout_A", {{60, "序号"}, {160, "金额"}});
  EXPECT_EQ(Settings().ReadString("Layout_A", "col_0", "<none>"), "<none>");
  SaveGridColumnWidths(*grid, "Layout_A", {{60, "序号"}, {160, "金额"}, {120, "日期"}});
  // The stored value is the grid's current width 90, not the 120 that the title carries as its
  // default.
  EXPECT_EQ(Settings().ReadString("Layout_A", "col_2", ""), "90");
}

// A stored width wins only when it is a plausible number. Here 75 is taken, while "abc", "-3" and
// "4001" fall back to the titles' 160, 120 and 120. Column 4 has no stored entry and gets its
// default 100.
TEST_F(GridHelpersTest, TitlesTakeTheirStoredWidthUnlessItIsNoSaneNumber) {
  grid->SetColCount(5);
  rtl::IniFile settings = Settings();
  settings.WriteString("Layout_B", "col_0", "75");
  settings.WriteString("Layout_B", "col_1", "abc");
  settings.WriteString("Layout_B", "col_2", "-3");
  settings.WriteString("Layout_B", "col_3", "4001");
  const std::vector<TGridTitle> titles{{60, "序号"}, {160, "金额"}, {120, "开始"}, {120, "终止"}, {100, "时间"}};
  ApplyGridTitles(*grid, "Layout_B", titles);
  std::vector<int> widths;
  for (int i = 0; i < 5; ++i) widths.push_back(grid->ColWidths(i));
  EXPECT_EQ(widths, (std::vector<int>{75, 160, 120, 120, 100}));
  EXPECT_EQ(grid->Cells(4, 0), "时间");
  // With four columns for five titles nothing is applied, so the "x" in the header cell survives.
  grid->SetColCount(4);
  grid->SetCells(0, 0, "x");
  ApplyGridTitles(*grid, "Layout_B", titles);
  EXPECT_EQ(grid->Cells(0, 0), "x");
}

// The steps build on each other: the states left by the header click are the starting point of the
// two group clicks, so their order matters.
TEST_F(GridHelpersTest, CheckBoxesFollowTheHeaderAndMergedGroups) {
  grid->SetColCount(2);
  grid->SetRowCount(6);
  for (int r = 0; r < 6; ++r) grid->AddCheckBox(0, r, false);
  grid->MergeCells(0, 1, 1, 3);  // rows 1-3 are one group
  grid->SetRowHeights(5, 0);     // hidden

  // A change in header row 0 is copied to the rows below, but row 5 with height 0 keeps its own
  // state.
  SyncGridCheckBoxes(*grid, 0, 0, true);
  bool state = false;
  EXPECT_TRUE(grid->GetCheckBoxState(0, 4, state) && state);
  EXPECT_TRUE(grid->GetCheckBoxState(0, 5, state) && !state);

  // SetCheckBoxState changes row 1 alone, as a click would. The sync call then carries the state
  // to rows 2 and 3 of the merged group, and clears the header because not all rows are checked
  // any more.
  grid->SetCheckBoxState(0, 1, false);
  SyncGridCheckBoxes(*grid, 0, 1, false);
  EXPECT_TRUE(grid->GetCheckBoxState(0, 3, state) && !state);
  EXPECT_TRUE(grid->GetCheckBoxState(0, 0, state) && !state);

  // Row 4 is still checked from the header step, so once the group follows row 1, rows 1 to 5 are
  // all checked and the header must turn on. Checking the hidden row too makes this hold whether
  // or not hidden rows count for the header.
  grid->SetCheckBoxState(0, 5, true);
  grid->SetCheckBoxState(0, 1, true);
  SyncGridCheckBoxes(*grid, 0, 1, true);
  EXPECT_TRUE(grid->GetCheckBoxState(0, 2, state) && state);
  EXPECT_TRUE(grid->GetCheckBoxState(0, 0, state) && state);
}

TEST_F(GridHelpersTest, TheHouseStyleGivesTheGridItsLook) {
  std::unique_ptr<vcl::TPanel, vcl::Freer> panel(vcl::Create<vcl::TPanel>(nullptr));
  // Of the two numbers, 40 comes back as the default row height and 10 as the size of the fixed
  // cells' font. The colours, options and font name below are the helper's own constants.
  common::InitGridStyle(*grid, panel.get(), 40, 10);
  EXPECT_EQ(grid->Parent(), panel.get());
  EXPECT_EQ(grid->DefaultRowHeight(), 40);
  EXPECT_EQ(grid->GridLineColor(), 13885144);
  EXPECT_EQ(grid->FixedGridLineColor(), 13885144);
  EXPECT_EQ(grid->FixedGradientFrom(), 15789033);
  EXPECT_EQ(grid->FixedGradientTo(), 15789033);
  EXPECT_EQ(grid->SelectionColor(), 0xFFF4EA);
  EXPECT_EQ(grid->SelectionTextColor(), 3355443);
  EXPECT_TRUE(grid->Options().Contains(grid::goColSizing));
  EXPECT_TRUE(grid->Options().Contains(grid::goThumbTracking));
  EXPECT_TRUE(grid->ScrollProportional());
  EXPECT_TRUE(grid->HideFocusRect());
  EXPECT_FALSE(grid->WordWrap());
  EXPECT_TRUE(grid->EnhTextSize());
  EXPECT_EQ(grid->Font().Name(), "微软雅黑");
  EXPECT_EQ(grid->FixedFont().Size(), 10);
  EXPECT_EQ(grid->FixedFont().Color(), 3355443);
  EXPECT_TRUE(grid->ShowHint());
  grid->SetParent(nullptr);  // the panel would take the fixture's grid with it
}

// The hit test has to agree with JoinCellLinks on the two-space gap, since it finds a word by
// measured text widths within the cell. Changing the separator in one place only would shift the
// later words.
TEST_F(GridHelpersTest, WordsOfACellAreJoinedByTwoSpacesAndFoundUnderTheMouse) {
  EXPECT_EQ(JoinCellLinks({"查看", "删除"}), "查看  删除");
  EXPECT_EQ(JoinCellLinks({"查看"}), "查看");
  grid->SetBounds(0, 0, 400, 200);
  grid->SetColCount(2);
  grid->SetRowCount(3);
  // At 200 wide, a point 190 from the left is still inside the cell but right of both words.
  grid->SetColWidths(1, 200);
  grid->SetCells(1, 1, JoinCellLinks({"查看", "删除"}));
  vcl::TRect cell = grid->CellRect(1, 1);
  // Measured with the grid's own font, because the positions of the words depend on it.
  int first = vcl::MeasureText(grid->Font(), "查看").cx;
  int gap = vcl::MeasureText(grid->Font(), "  ").cx;
  int middle = cell.Top + cell.Height() / 2;
  EXPECT_EQ(HitCellLink(*grid, 1, 1, cell.Left + 1, middle), "查看");
  // The second word starts after the first word and the gap. If these measured 28 and 8, the probe
  // would be 37 from the cell's left edge, one pixel into the word.
  EXPECT_EQ(HitCellLink(*grid, 1, 1, cell.Left + first + gap + 1, middle), "删除");
  EXPECT_EQ(HitCellLink(*grid, 1, 1, cell.Left + 190, middle), "");
}

// The row starts at 10 with a gap of 5. The first label takes 10 to 40, so the third lands at 45.
// The hidden one keeps its Left of 7 and uses up neither width nor gap.
TEST(ViewLayoutTest, RowsSkipHiddenControlsAndColoursTurnIntoArgb) {
  std::unique_ptr<vcl::TLabel, vcl::Freer> a(vcl::Create<vcl::TLabel>(nullptr)), b(vcl::Create<vcl::TLabel>(nullptr)),
      c(vcl::Create<vcl::TLabel>(nullptr));
  a->SetWidth(30);
  b->SetWidth(40);
  b->SetLeft(7);
  b->SetVisible(false);
  c->SetWidth(50);
  LayoutControlsInRow({a.get(), b.get(), c.get()}, 10, 5);
  EXPECT_EQ(a->Left(), 10);
  EXPECT_EQ(b->Left(), 7);
  EXPECT_EQ(c->Left(), 45);
  // A TColor holds blue, green and red from high to low byte, so 33, 22 and 11 come out reversed
  // as 112233, with the alpha byte set to FF.
  EXPECT_EQ(ColorToARGB(0x00332211), 0xFF112233u);
  EXPECT_EQ(ColorToARGB(0), 0xFF000000u);
}

// The drop-down is the widest item's text plus 5, but no narrower than the box itself. The long
// item decides at a box width of 60, and the box decides at 600.
TEST(ViewLayoutTest, ANarrowComboDropsDownAsWideAsItsWidestItem) {
  std::unique_ptr<vcl::TComboBox, vcl::Freer> box(vcl::Create<vcl::TComboBox>(nullptr));
  box->SetWidth(60);
  box->Items().Add("短");
  const std::string wide = "一个很长很长的选项文字";
  box->Items().Add(wide);
  AdjustComboDropWidth(*box);
  EXPECT_EQ(box->DroppedWidth(), vcl::MeasureText(box->Font(), wide).cx + 5);
  EXPECT_TRUE(box->ShowHint());
  // The second call must replace the width set by the first one, not just keep the earlier value.
  box->SetWidth(600);
  AdjustComboDropWidth(*box);
  EXPECT_EQ(box->DroppedWidth(), 600);
}

}  // namespace
}  // namespace velquor
