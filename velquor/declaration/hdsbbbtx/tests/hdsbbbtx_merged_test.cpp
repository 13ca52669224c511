// The merged grid of the assessed declaration view (items by insurance type): its columns in the compact
// and detailed forms, vertical merges, check boxes shared by a group key, choosing by a row's start, the
// detail switch clearing the choice, and merged JSON that lacks keys or has wrong types.

#include <gtest/gtest.h>

#include "controls/nuv_speed_button.h"
#include "vcl/controls/label.h"
#include "velquor/declaration/merged_columns.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace velquor {
namespace {

using testing::DeclItemRow;

nlohmann::json MergedTypeItem(const std::string& dwbh, const std::string& ssq, const std::string& merge,
                              const std::string& xzlx, const std::string& sylx, double zje) {
  nlohmann::json row = DeclItemRow(dwbh, ssq, merge, 1000, zje);
  row["xzlxDm"] = xzlx;
  row["sylxDm"] = sylx;
  return row;
}

// Unit DW001 has three types (two second types of 110), DW002 shares its group key, DW003 stands alone.
nlohmann::json ThreeTypesScript() {
  return {{"PrepareWorkData", {{"result", true}}},
          {"DownloadUndeclaredItems", {{"result", 6}}},
          {"HasZgmx", {{"result", false}}},
          {"MergeByXzlx", {{"result", true}}},
          {"items",
           {MergedTypeItem("DW001", "2024-05", "G1", "110", "01", 160), MergedTypeItem("DW001", "2024-05", "G1", "310", "01", 80),
            MergedTypeItem("DW001", "2024-05", "G1", "110", "02", 40), MergedTypeItem("DW001", "2024-05", "G1", "410", "01", 8),
            MergedTypeItem("DW002", "2024-05", "G1", "110", "01", 16), MergedTypeItem("DW003", "2024-06", "G3", "310", "01", 30)}}};
}

class HdsbMergedTest : public ::testing::Test, public testing::DeclViewWorld {
protected:
  HdsbMergedTest() { differ->values["/EnableHzl"] = "Y"; }
  bool Checked(int row) {
    bool state = false;
    Grid().GetCheckBoxState(kColCheck, row, state);
    return state;
  }
  std::vector<bool> Selection() {
    std::vector<bool> selected;
    for (int i = 0; i < view->Items()->GetCount(); ++i) selected.push_back(view->Items()->GetItem(i)->GetSelected());
    return selected;
  }
};

TEST_F(HdsbMergedTest, ThreeTypesGiveSixteenColumnsCompactAndTwentyEightDetailed) {
  Script(ThreeTypesScript());
  Open();
  ASSERT_TRUE(view->MergedDisplay());
  EXPECT_EQ(view->btnExpandMx->Caption(), "展开明细");
  struct MergedFormCase {
    bool detailed;
    int columns, rows, groupSpan;
    std::vector<std::string> pensionCells;  // the first 110 column of grid rows 2 .. 5
  };
  const MergedFormCase formCases[] = {
      {false, 16, 5, 2, {"200.00", "16.00", "--"}},
      {true, 28, 6, 3, {"1,000.00", "1,000.00", "1,000.00", "--"}},
  };
  for (const MergedFormCase& c : formCases) {
    if (c.detailed) view->btnExpandMx->Click();
    const MergedColumns columns{3, c.detailed};
    EXPECT_EQ(Grid().ColCount(), c.columns);
    EXPECT_EQ(Grid().RowCount(), c.rows);
    EXPECT_EQ(Grid().FixedRows(), 2);
    EXPECT_EQ(Grid().Cells(columns.TypeStart(0), 0), "企业职工基本养老保险");
    EXPECT_EQ(Grid().Cells(columns.TypeStart(2), 0), "工伤保险");
    EXPECT_EQ(Grid().CellSpan(columns.TypeStart(0), 0).X, columns.PerType());
    EXPECT_EQ(Grid().Cells(kColDwbh, 2), "DW001");
    EXPECT_EQ(Grid().Cells(7, 2), "288.00");
    EXPECT_EQ(Grid().Cells(columns.Trailing(), 2), "税务生成");
    EXPECT_EQ(Grid().Cells(columns.Key(), 2), "G1");
    EXPECT_EQ(Grid().ColWidths(columns.Key()), 0);
    EXPECT_EQ(Grid().CellSpan(kColCheck, 2).Y, c.groupSpan);
    for (size_t i = 0; i < c.pensionCells.size(); ++i) {
      EXPECT_EQ(Grid().Cells(columns.TypeStart(0), 2 + static_cast<int>(i)), c.pensionCells[i]) << i;
    }
  }
  // Detailed: the unit's two rows show it once; each detail group shows its rate and type, amount and
  // the type's subtotal.
  const MergedColumns detailed{3, true};
  EXPECT_EQ(Grid().CellSpan(kColDwbh, 2).Y, 2);
  EXPECT_EQ(Grid().CellSpan(detailed.TypeStart(0) + kTypeXj, 2).Y, 2);
  EXPECT_EQ(Grid().Cells(detailed.TypeStart(0) + kTypeFl, 3), "16%企业职工基本养老保险（灵活就业）");
  EXPECT_EQ(Grid().Cells(detailed.TypeStart(0) + kTypeYjfe, 3), "40.00");
  EXPECT_EQ(Grid().Cells(detailed.TypeStart(0) + kTypeXj, 2), "200.00");
  EXPECT_EQ(Grid().Cells(detailed.TypeStart(2) + kTypeZrs, 2), "3");
  EXPECT_EQ(Grid().Cells(detailed.TypeStart(2) + kTypeZrs, 3), "--");
}

TEST_F(HdsbMergedTest, AGroupBoxChoosesTheItemsOfItsRowsAndTheDetailSwitchClearsEveryChoice) {
  Script(ThreeTypesScript());
  Open();
  for (bool detailed : {false, true}) {
    if (detailed) view->btnExpandMx->Click();
    EXPECT_EQ(Selection(), std::vector<bool>(6, false));
    EXPECT_EQ(view->btnExpandMx->Caption(), detailed ? "收起明细" : "展开明细");
    ClickCell(kColCheck, 2);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_FALSE(Checked(1));
    EXPECT_EQ(view->lblGx->Caption(), "5");
    EXPECT_EQ(view->lblYjfehj->Caption(), "304.00");
    EXPECT_TRUE(view->btnTjsb->Enabled());
    ClickCell(kColCheck, Grid().RowCount() - 1);
    EXPECT_TRUE(Checked(1));
    EXPECT_EQ(Selection(), std::vector<bool>(6, true));
  }
  view->btnExpandMx->Click();
  EXPECT_EQ(view->btnExpandMx->Caption(), "展开明细");
  EXPECT_EQ(Selection(), std::vector<bool>(6, false));
  EXPECT_FALSE(view->btnTjsb->Enabled());
  EXPECT_EQ(view->lblGx->Caption(), "0");
}

TEST_F(HdsbMergedTest, RowsOfWrongShapeAreSkippedAndUnknownTypesLeaveDashes) {
  nlohmann::json script = ThreeTypesScript();
  script["MergeByXzlx"] = {
      {"result", true},
      {"out",
       {{"merged",
         {{"collist", {{{"xzlxdm", "110"}}, "bad"}},
          {"rowlist",
           {"not a row",
            {{"dwsbbm", 7}, {"MergeText", "A"}, {"hdmxCount", "abc"}, {"rows", "three"}, {"yjfehj", "x"},
             {"xzlxgroup", {{{"xzlxdm", "999"}, {"yjfehj", 5}, {"mxlist", {0}}}, {{"xzlxdm", "110"}, {"mxlist", "bad"}}}}},
            {{"dwsbbm", "DW9"}, {"MergeText", 5}, {"rows", 3},
             {"xzlxgroup", {{{"xzlxdm", "110"}, {"yjfehj", 9}, {"mxlist", {1, 99, -1}}}}}}}}}}}}};
  Script(script);
  Open();
  ASSERT_TRUE(view->MergedDisplay());
  EXPECT_EQ(MergedGroupCount(view->Merged()), 0);
  const MergedColumns compact{2, false};
  EXPECT_EQ(Grid().ColCount(), 15);
  EXPECT_EQ(Grid().RowCount(), 4);
  EXPECT_EQ(Grid().Cells(kColDwbh, 2), "");
  EXPECT_EQ(Grid().Cells(7, 2), "0.00");
  EXPECT_EQ(Grid().Cells(compact.TypeStart(0), 2), "0.00");
  EXPECT_EQ(Grid().Cells(compact.TypeStart(1), 2), "--");
  EXPECT_EQ(Grid().Cells(compact.TypeStart(0), 3), "9.00");
  ClickCell(kColCheck, 3);
  EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false, false, false, false}));
  // Detailed, the row of "rows" 3 takes three grid rows, the one of "three" one.
  view->btnExpandMx->Click();
  EXPECT_EQ(Grid().RowCount(), 2 + 1 + 3);
  EXPECT_EQ(Grid().CellSpan(kColDwbh, 3).Y, 3);
}

// Row objects without a group key share one box like any equal keys: each box covers every grid row of
// its row objects, so that a row object spread over several grid rows is chosen from any of them.
TEST_F(HdsbMergedTest, RowsWithoutAGroupKeyShareOneBoxOverAllTheirGridRows) {
  nlohmann::json script = ThreeTypesScript();
  const nlohmann::json pension = {{"xzlxdm", "110"}, {"yjfehj", 200}, {"mxlist", {0, 2}},
                                  {"mxgroup", {{{"mxlist", {0}}}, {{"mxlist", {2}}}}}};
  script["MergeByXzlx"] = {
      {"result", true},
      {"out",
       {{"merged",
         {{"collist", {{{"xzlxdm", "110"}}}},
          {"rowlist",
           {{{"dwsbbm", "DW001"}, {"rows", 2}, {"xzlxgroup", {pension}}},
            {{"dwsbbm", "DW003"}, {"MergeText", "G3"}, {"rows", 1},
             {"xzlxgroup", {{{"xzlxdm", "110"}, {"mxlist", {5}}, {"mxgroup", {{{"mxlist", {5}}}}}}}}}}}}}}}};
  Script(script);
  Open();
  ASSERT_TRUE(view->MergedDisplay());
  view->btnExpandMx->Click();
  ASSERT_EQ(Grid().RowCount(), 2 + 2 + 1);
  EXPECT_EQ(Grid().CellSpan(kColCheck, 2).Y, 2);
  EXPECT_EQ(Grid().CellSpan(kColCheck, 4).Y, 1);
  ClickCell(kColCheck, 2);
  EXPECT_EQ(Selection(), (std::vector<bool>{true, false, true, false, false, false}));
}

}  // namespace
}  // namespace velquor
