// The deductible-balance dialog: its lists from the company service, exact filters that keep the given
// order, a balance that is no number, an empty array, and the export refused without its template.

#include <gtest/gtest.h>

#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "rtl/json_parse.h"
#include "velquor/declaration/kdjyexx_dialog.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace velquor {
namespace {

// Drives the dialog through its modal run and reads the results back from its grid. The fixture
// scripts the levy list on the company service before a dialog opens; ShowOn then queues a
// handler, which acts on the dialog while ShowKdjyexx is still running and closes it. The rows mix
// text, numeric and unreadable balances, leave out some codes, and hold unit numbers that differ
// only in case, so that loose matching would show up in the filter results.
const nlohmann::json kKdjyeRows = rtl::ParseJson(R"([
  {"sbjbjgDm": "440305000", "dwbh": "DW001", "zsxmDm": "10201", "zspmDm": "102010700", "zszmDm": "102010701", "kdjye": "1000.5"},
  {"sbjbjgDm": "440304000", "dwbh": "DW002", "zsxmDm": "10203", "zspmDm": "", "zszmDm": "", "kdjye": "abc"},
  {"sbjbjgDm": "440305000", "dwbh": "DW002", "zsxmDm": "10201", "zspmDm": "", "zszmDm": "", "kdjye": 12},
  {"sbjbjgDm": "440305000", "dwbh": "dw001", "zsxmDm": "10201", "kdjye": "7"}
])");

class KdjyexxDialogTest : public ::testing::Test, public testing::DeclViewWorld {
protected:
  KdjyexxDialogTest() {
    companyService->Script().Load({{"GetZsxmList", {{"result", true}, {"out", {{"list", {"10201", "10203"}}}}}}},
                                  "companyService", {});
  }
  // Shows the dialog on the rows and lets the test act on it before it is closed.
  void ShowOn(const nlohmann::json& rows, const std::function<void(TFrmKdjyexx&)>& act) {
    // Counted relative to the earlier modals, because one test calls ShowOn twice with the same
    // driver.
    const size_t modals = driver.ModalsShown().size();
    // Queued before ShowKdjyexx, since the modal run does not return until a handler closes the
    // form.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      act(dynamic_cast<TFrmKdjyexx&>(form));
      form.SetModalResult(vcl::mrCancel);
    });
    ShowKdjyexx(rows);
    EXPECT_EQ(driver.ModalsShown().size(), modals + 1);
  }
  static std::vector<std::string> Column(TFrmKdjyexx& dialog, int col) {
    std::vector<std::string> cells;
    grid::TAdvStringGrid& grid = *dialog.Grid();
    // A first data row of height 0 means that nothing is listed. Its cells are skipped, or an
    // empty result could look like one blank entry.
    if (grid.RowHeights(1) == 0) return cells;
    for (int row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cells(col, row));
    return cells;
  }
};

TEST_F(KdjyexxDialogTest, FiltersAreExactAndKeepTheGivenOrder) {
  ShowOn(kKdjyeRows, [&](TFrmKdjyexx& dialog) {
    // Four rows hold two distinct agencies, and index 0 stands for no restriction, hence three
    // entries.
    EXPECT_EQ(dialog.cbbSbjbjg->Items().Count(), 3);
    EXPECT_EQ(dialog.cbbZsxm->Items()[1], "企业职工基本养老保险费");
    EXPECT_EQ(Column(dialog, 2), (std::vector<std::string>{"DW001", "DW002", "DW002", "dw001"}));
    // Text "1000.5" becomes 1,000.50, "abc" counts as 0.00 and the JSON number 12 as 12.00.
    EXPECT_EQ(Column(dialog, 6), (std::vector<std::string>{"1,000.50", "0.00", "12.00", "7.00"}));
    EXPECT_EQ(dialog.Grid()->Cells(1, 1), "深圳市社会保险基金管理局南山分局");
    EXPECT_EQ(dialog.Grid()->Cells(3, 1), "企业职工基本养老保险费");
    EXPECT_TRUE(dialog.btnExport->Enabled());
    struct KdjyeFilterCase {
      int agency, unit, levy;
      std::vector<std::string> units;
    } const filterCases[] = {
        {1, 0, 0, {"DW001", "DW002", "dw001"}},
        {1, 1, 0, {"DW001"}},
        {0, 0, 2, {"DW002"}},
        {2, 1, 0, {}},
    };
    // Agency 2 with unit 1 finds nothing: unit 1 is DW001, whose row belongs to agency 1.
    for (const KdjyeFilterCase& c : filterCases) {
      dialog.cbbSbjbjg->SetItemIndex(c.agency);
      // Runs before the unit is chosen, so that nothing the handler does to the unit list can undo
      // the case's choice.
      dialog.cbbSbjbjgChange(nullptr);
      dialog.cbbDwbh->SetItemIndex(c.unit);
      dialog.cbbZsxm->SetItemIndex(c.levy);
      driver.Click(dialog, "btnSearch");
      EXPECT_EQ(Column(dialog, 2), c.units) << c.agency << c.unit << c.levy;
      EXPECT_EQ(dialog.btnExport->Enabled(), !c.units.empty());
    }
  });
  EXPECT_TRUE(Messages().empty());
  ASSERT_FALSE(companyService->Script().Journal()->CallsOf("ICompanyService.GetZsxmList").empty());
}

TEST_F(KdjyexxDialogTest, AnEmptyArrayShowsTheHeaderOnlyAndAMissingTemplateIsTold) {
  ShowOn(nlohmann::json::array(), [&](TFrmKdjyexx& dialog) {
    EXPECT_TRUE(Column(dialog, 0).empty());
    EXPECT_FALSE(dialog.btnExport->Enabled());
  });
  ShowOn(kKdjyeRows, [&](TFrmKdjyexx& dialog) { driver.Click(dialog, "btnExport"); });
  const std::vector<std::string> told = Messages();
  ASSERT_EQ(told.size(), 1u);
  // A position of 0 from rfind makes this a prefix test.
  EXPECT_EQ(told[0].rfind("缺少文件：", 0), 0u) << told[0];
  EXPECT_NE(told[0].find("通用导出模板.xlsx"), std::string::npos);
}

}  // namespace
}  // namespace velquor
