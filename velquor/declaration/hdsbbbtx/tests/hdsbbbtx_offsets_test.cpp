// Offsets from the deductible balances in the assessed declaration view: the balances queried after the
// download, offsets in grid order, the user's edits with their warnings, area "45" and a failed query.

#include <gtest/gtest.h>

#include "controls/nuv_speed_button.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace velquor {
namespace {

using testing::DeclItemRow;

// These tests script a deductible balance for one key, open the view, and read the offset and
// remaining-due cells of the rows the balance is spread over. Both rows built here share one key
// and owe 600 each, so a balance of 1000 covers the first in full and leaves 400 for the second,
// which still owes 200. The tests change what lies around that split: the area code, the choice
// switch, the system switch and the query's answer. Those switches are set before Open, because
// the first load runs inside it.
nlohmann::json TwoItemsOfOneKeyScript(nlohmann::json kdjye) {
  return {{"PrepareWorkData", {{"result", true}}},
          {"DownloadUndeclaredItems", {{"result", 2}}},
          {"HasZgmx", {{"result", false}}},
          {"QueryKdjye", std::move(kdjye)},
          {"items", {DeclItemRow("DW001", "2024-05", "G1", 1000, 600), DeclItemRow("DW001", "2024-05", "G1", 1000, 600)}}};
}

// The text before "=" joins codes of the scripted rows in this order: sbjbjgDm 440305000, dwbh
// DW001, zsxmDm 10201, zspmDm 102010700, zszmDm 102010701. If DeclItemRow changes one of them,
// this key must change with it or the balance no longer belongs to the rows.
const nlohmann::json kBalanceOf1000 = {
    {"result", true},
    {"out",
     {{"enabled", "Y"},
      {"balances", {"440305000DW00110201102010700102010701=1000"}},
      {"balancesJson", {{{"dwbh", "DW001"}, {"kdjye", 1000}}}}}}};

// The balance of 1000 with the manager's offset switch "N".
nlohmann::json OffsetSwitchedOff() {
  // Works on a copy, so the constant shared by the other tests keeps its "Y".
  nlohmann::json kdjye = kBalanceOf1000;
  kdjye["out"]["enabled"] = "N";
  return kdjye;
}

class HdsbOffsetsTest : public ::testing::Test, public testing::DeclViewWorld {
protected:
  // Gives the offset and what is still due as the grid shows them. An item without an offset has
  // both texts empty, which is not the same as "0.00".
  std::vector<std::string> OffsetColumns(int row) {
    return {Grid().Cells(kColDjje, row), Grid().Cells(kColSjjnfe, row)};
  }
  void EditOffset(int row, const std::string& text) { driver.EditCell(*view, "grdHdsb", kColDjje, row, text); }
};

TEST_F(HdsbOffsetsTest, TheBalanceGoesToTheItemsInGridOrderAndEditsStayWithinIt) {
  Script(TwoItemsOfOneKeyScript(kBalanceOf1000));
  Open();
  ASSERT_EQ(manager_calls("QueryKdjye").size(), 1u);
  // The world gives this code to the company and to the rows alike.
  EXPECT_EQ(manager_calls("QueryKdjye")[0].arguments, rtl::ParseJson(R"(["14403050000"])"));
  EXPECT_TRUE(view->btnCkkdjye->Visible());
  EXPECT_TRUE(view->btnCkkdjye->Enabled());
  EXPECT_EQ(view->DeductibleJson()[0]["kdjye"], 1000);
  EXPECT_EQ(OffsetColumns(1), (std::vector<std::string>{"600.00", "0.00"}));
  EXPECT_EQ(OffsetColumns(2), (std::vector<std::string>{"400.00", "200.00"}));
  EXPECT_TRUE(Grid().CanEditCell(kColDjje, 1));

  struct OffsetEditStep {
    int row;
    std::string text;
    std::vector<std::string> messages;
    // The steps run in order on one view, so each starts from the cells the last one left. 700 is
    // above the item's own 600; 500 beside row 1's 600 makes 1100, above the balance of 1000. Both
    // are refused and the old offset stays. "1,00.5" loses its comma and leaves 600 - 100.50 =
    // 499.50. The "-5" empties row 1, which frees enough balance for row 2 to take its full 600.
    std::vector<std::string> shown;
  } const steps[] = {
      {1, "700", {"最多可抵缴：600.00"}, {"600.00", "0.00"}},
      {2, "500", {"可抵缴上限为：1,000.00"}, {"400.00", "200.00"}},
      {2, "", {}, {"", ""}},
      {2, "1,00.5", {}, {"100.50", "499.50"}},
      {1, "-5", {"抵缴金额可为空，不可为0或负数"}, {"", ""}},
      {2, "600", {}, {"600.00", "0.00"}},
  };
  for (const OffsetEditStep& step : steps) {
    EditOffset(step.row, step.text);
    // Messages empties the journal as it reads, so each step is compared with its own warnings
    // only.
    EXPECT_EQ(Messages(), step.messages) << step.text;
    EXPECT_EQ(OffsetColumns(step.row), step.shown) << step.text;
  }
  // One click ticks both rows, as they share the merge text G1. Row 1 has no offset and owes its
  // whole 600 although its cell is blank; row 2 owes 0, so the sum is 600.00.
  ClickCell(kColCheck, 1);
  EXPECT_EQ(view->lblSjjnfehj->Caption(), "600.00");
}

// Where items are not chosen one by one, a fill ticks every item: the totals it shows count the offsets
// it made, and are what ticking every item again shows.
TEST_F(HdsbOffsetsTest, AFillTickingEveryItemTotalsItsOffsets) {
  // Replaces the "01" that the world sets for this area, which has to happen before Open.
  differ->values["4403/sfyxdcsbyclxx"] = "00";
  Script(TwoItemsOfOneKeyScript(kBalanceOf1000));
  Open();
  auto totals = [&] {
    return std::vector<std::string>{view->lblGx->Caption(), view->lblJfjshj->Caption(), view->lblYjfehj->Caption(),
                                    view->lblYbtfehj->Caption(), view->lblSjjnfehj->Caption()};
  };
  // Two items of 1000 and 600 give 2,000.00 and 1,200.00; the last label is 1,200 less the 1000
  // offset.
  const std::vector<std::string> filled = totals();
  EXPECT_EQ(filled, (std::vector<std::string>{"2", "2,000.00", "1,200.00", "1,200.00", "200.00"}));
  EXPECT_EQ(view->Totals().djje, 1000);
  EXPECT_EQ(view->Totals().sjjnfe, 200);
  // Starts as the opposite of the expected value, so a call that writes nothing fails the test.
  bool header = false;
  Grid().GetCheckBoxState(kColCheck, 0, header);
  EXPECT_TRUE(header);
  EXPECT_TRUE(view->btnTjsb->Enabled());
  EXPECT_TRUE(view->Items()->GetItem(1)->GetSelected());

  // The header's box, unticked and ticked again.
  view->DoCheckBoxChange(0, false);
  EXPECT_EQ(view->lblGx->Caption(), "0");
  EXPECT_FALSE(view->btnTjsb->Enabled());
  // Ticking again must reach the same totals as the fill did, offsets included.
  view->DoCheckBoxChange(0, true);
  EXPECT_EQ(totals(), filled);
}

TEST_F(HdsbOffsetsTest, AreaFortyFiveOffsetsWithoutEditingAndAFailedQueryIsTold) {
  services.host.platform->SetAreaCode("45");
  // The switch is keyed by area code, so the "4403" entry of the world does not serve area "45".
  differ->values["45/sfyxdcsbyclxx"] = "01";
  Script(TwoItemsOfOneKeyScript(kBalanceOf1000));
  Open();
  EXPECT_EQ(OffsetColumns(2), (std::vector<std::string>{"400.00", "200.00"}));
  EXPECT_FALSE(Grid().CanEditCell(kColDjje, 1));
  // Open overwrites the pointer, so the first view is freed here; the null keeps the world's
  // destructor from freeing it again if the next opening fails.
  view->Free();
  view = nullptr;

  services.host.platform->SetAreaCode("4403");
  Script(TwoItemsOfOneKeyScript({{"result", false}, {"error", "网络错误"}}));
  Open();
  // Messages was not called after the first opening, so this also shows that area "45" opened
  // without telling the user anything.
  EXPECT_EQ(Messages(), std::vector<std::string>{"查询抵缴信息失败：网络错误"});
  EXPECT_FALSE(view->btnCkkdjye->Enabled());
  EXPECT_EQ(OffsetColumns(1), (std::vector<std::string>{"", ""}));
  EXPECT_FALSE(Grid().CanEditCell(kColDjje, 1));
}

// The pen marks the offsets the user may edit: not where the area offsets without edits, nor where an
// item may not be offset.
TEST_F(HdsbOffsetsTest, ThePenMarksTheOffsetsThatMayBeEdited) {
  // The grid's pictures use this colour and its texts do not, so finding it in a cell means that a
  // picture was really drawn.
  constexpr vcl::TColor kPictureBlue = 16024898;
  // A query that succeeds with a balance of 0, as opposed to one that fails or is switched off.
  const nlohmann::json noBalance = {
      {"result", true}, {"out", {{"enabled", "Y"}, {"balances", {"440305000DW00110201102010700102010701=0"}}}}};
  struct PenCase {
    std::string area;
    nlohmann::json kdjye;
    bool pen;
  } const cases[] = {{"4403", kBalanceOf1000, true},
                     {"45", kBalanceOf1000, false},
                     {"4403", noBalance, false},
                     {"4403", OffsetSwitchedOff(), false}};
  for (const PenCase& c : cases) {
    services.host.platform->SetAreaCode(c.area);
    differ->values[c.area + "/sfyxdcsbyclxx"] = "01";
    Script(TwoItemsOfOneKeyScript(c.kdjye));
    Open();
    for (int row = 1; row <= 2; ++row) {
      // The picture index, the drawn pixels and the permission to edit are checked together, since
      // a pen on a locked cell, or an editable cell without one, would mislead the user. An index
      // of -1 means no picture.
      EXPECT_EQ(Grid().ImageIdx(kColDjje, row), c.pen ? PenPicture(kEditablePenPicture) : -1) << c.area << " row " << row;
      EXPECT_EQ(CellShowsColour(kColDjje, row, kPictureBlue), c.pen) << c.area << " row " << row;
      EXPECT_EQ(Grid().CanEditCell(kColDjje, row), c.pen) << c.area << " row " << row;
    }
    view->Free();
    view = nullptr;
  }
}

TEST_F(HdsbOffsetsTest, NoBalanceIsAskedWhenTheSystemSwitchIsOff) {
  syspzxx->xtcs["ENABLE_SBFSBDJ"] = "N";
  Script(TwoItemsOfOneKeyScript(kBalanceOf1000));
  Open();
  EXPECT_TRUE(manager_calls("QueryKdjye").empty());
  EXPECT_FALSE(view->btnCkkdjye->Visible());
  // The balances object exists even when nothing was queried; only its button is hidden and the
  // offsets stay empty, although the script holds a balance of 1000.
  EXPECT_TRUE(view->BalancesCreated());
  EXPECT_EQ(OffsetColumns(1), (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace velquor
