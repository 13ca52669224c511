// The construction-unit association view end to end, as the unit view's test runs it: opening asks
// "0169"; adding asks "0245" and posts "0246" (in area "31" the dialog searches with "0292" instead);
// releasing posts "0247"; each change reloads and hands the projects' information on.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/base_view_accessors.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "grid/adv_string_grid.h"
#include "grid/tests/grid_test_support.h"
#include "association_view_suite.h"
#include "in_process_host.h"
#include "rtl/base64.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/form.h"
#include "vcl/testing/test_driver.h"
#include "velquor/employee/association_grid.h"
#include "velquor/employee/cjdw_association_dialogs.h"
#include "velquor/employee/cjdwcbjfxxgl/cjdwcbjfxxgl_view.h"
#include "velquor/employee/cjdwcbjfxxgl/cjdwcbjfxxgl_xq_dialog.h"
#include "velquor/employee/cjdwcbjfxxgl/cjdwcbjfxxgl_xz_dialog.h"
#include "velquor/employee/dwcbjfxxgl/dwcbjfxxgl_jcglqr_dialog.h"
#include "velquor/employee/tax_office_pickers.h"

namespace {

using nlohmann::json;

// Drives the view, its dialogs and the simulated gateway together: a test opens the view, calls
// the button handlers itself, then checks the posts and the boxes shown. An answer to a modal
// dialog must be queued with OnNextModal before the handler that opens the dialog, since that
// handler returns after the dialog has closed. Row 0 of the project grid holds the titles, so
// projects start at row 1.
class CjdwAssociationViewTest : public m7test::AssociationViewSuite<velquor::TfrmCjdwcbjfxxglView> {
protected:
  grid::TAdvStringGrid& ProjectGrid() { return view_->Grid()->Grid(); }
};

TEST_F(CjdwAssociationViewTest, OpeningShowsTheProjectsAndTheirDetails) {
  Open();
  EXPECT_EQ(Posts("0169"), 1u);
  ASSERT_EQ(ProjectGrid().RowCount(), 2);
  EXPECT_EQ(ProjectGrid().Cells(2, 1), "南山区社会保险经办机构");
  EXPECT_EQ(ProjectGrid().Cells(4, 1), "GC20240001");
  EXPECT_EQ(ProjectGrid().Cells(5, 1), "南山科技园配套工程");

  // Searching by id and name together; a name alone ignores the id box.
  struct ProjectSearch {
    const char* id;
    const char* name;
    int rows;
  };
  // The counts include the title row: 2 means the project was found, 1 that nothing matched.
  // "GC2024" fits GC20240001 in both of the first cases, but "前海" is not in the name, so both
  // conditions must hold. Blanks around "科技园" do not count, and it matches in the middle of the
  // name.
  for (const ProjectSearch& search : {ProjectSearch{"GC2024", "南山", 2}, ProjectSearch{"GC2024", "前海", 1},
                                      ProjectSearch{"", " 科技园 ", 2}, ProjectSearch{"XX", "", 1}}) {
    view_->edtGcxmid->SetText(search.id);
    view_->edtGcxmmc->SetText(search.name);
    view_->btnSearchClick(nullptr);
    EXPECT_EQ(ProjectGrid().RowCount(), search.rows) << search.id << "/" << search.name;
  }
  // The search for "XX" left no project row; resetting and searching again brings back row 1,
  // which the click on the details cell needs.
  view_->btnResetClick(nullptr);
  view_->btnSearchClick(nullptr);

  std::vector<std::string> cells;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& details = dynamic_cast<velquor::TfrmCjdwcbjfxxgl_xq&>(form);
    for (int row = 3; row <= 4; ++row) {
      // Columns 1, 3 and 5 are read row by row, so row 3 gives the first three values and row 4
      // the rest: "0.5" is column 1 of row 4, "1000000" its column 3.
      for (int col = 1; col < 6; col += 2) cells.push_back(details.InfoGrid()->Cells(col, row));
    }
    details.btnCloseClick(nullptr);
  });
  grid::testing::ClickCellCentre(ProjectGrid(), 8, 1);
  // The first type's rate and the first amount's total cost; the project carries no dates.
  EXPECT_EQ(cells, (std::vector<std::string>{"", "", "", "0.5", "1000000", ""}));
}

// Two unassociated projects: none is loaded until one is chosen and queried.
TEST_F(CjdwAssociationViewTest, AddingTheChosenUnassociatedProjectPostsItsCodes) {
  Open();
  bool waited = false, loaded = false;
  std::string offered;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmCjdwcbjfxxgl_xz&>(form);
    offered = dialog.cbbGcxmid->Items().Text();
    // Entry 0 is the prompt, so projects start at index 1 and picking 1 below means GC20240002.
    // While the prompt is selected no project is chosen and OK stays disabled.
    waited = dialog.Chosen() == nullptr && !dialog.btnOK->Enabled() && dialog.cbbGcxmid->ItemIndex() == 0;
    EXPECT_FALSE(dialog.Pickers().Authority().Enabled());
    dialog.cbbGcxmid->SetItemIndex(1);
    dialog.cbbGcxmidChange(nullptr);
    dialog.btnQueryClick(nullptr);
    loaded = dialog.Chosen() != nullptr && dialog.btnOK->Enabled();
    dialog.btnOKClick(nullptr);
  });
  view_->btnXzglClick(nullptr);
  EXPECT_EQ(offered, "请选择\r\nGC20240002\r\nGC20240004\r\n");
  EXPECT_TRUE(waited);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(Posts("0245"), 1u);
  const std::string message = Message("0246");
  EXPECT_NE(message.find("GC20240002"), std::string::npos) << message;
  EXPECT_NE(message.find("14403050000"), std::string::npos) << message;
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"参保关联登记成功"}));
  EXPECT_EQ(Posts("0169"), 2u);

  // The nested information: one object per registration, empty lists where there is nothing.
  const auto saved = Calls("IContributionInfoService.SaveProjectInsuranceInfo");
  ASSERT_EQ(saved.size(), 1u);
  const std::string text = saved[0].arguments[0].get<std::string>();
  // With start position 0, rfind can match at the front alone, so 0 means the text begins with
  // these keys in exactly this order.
  EXPECT_EQ(text.rfind(R"([{"zgswjgDm":"14403050000","zgswjgMc":"国家税务总局深圳市南山区税务局","zgswksDm":"14403050100",)"
                       R"("zgswksMc":"第一税务所","jfrztDm":"03",)"
                       R"("cbxxList":[{"yxbz":"Y","sbywxtbm":"S01","gcxmId":"GC20240001",)",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find(R"("jeList":[{"djlx":"1","zjjeId":"J1","gczzj":"1000000","zjje":"","sbrq":""}]}]}]}])"),
            std::string::npos)
      << text;
  EXPECT_TRUE(Calls("ICompanyService.UpdateInsuranceRegistration").empty());
}

TEST_F(CjdwAssociationViewTest, ReleasingPostsTheTickedProjectsKeysWithoutAMappingCheck) {
  Open();
  grid::testing::ClickCellCentre(ProjectGrid(), 0, 1);
  // Calling the handler directly goes past the button, so the test first makes sure that the tick
  // in column 0 has enabled it.
  ASSERT_TRUE(view_->btnJcgl->Enabled());
  driver_.OnNextModal([](vcl::TCustomForm& form) {
    dynamic_cast<velquor::TfrmCjdwcbjfxxgl_jcglqr&>(form).btnOKClick(nullptr);
  });
  view_->btnJcglClick(nullptr);
  const std::string message = Message("0247");
  EXPECT_NE(message.find("GC20240001"), std::string::npos) << message;
  EXPECT_NE(message.find("S01"), std::string::npos) << message;
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"工程项目参保关联登记信息解除成功"}));
}

// Area "31" exactly opens the search dialog at once; "3101" and "31 " fetch the unassociated projects.
TEST_F(CjdwAssociationViewTest, OnlyAreaThirtyOneSearchesByUnitAndContractNumber) {
  Open();
  struct AreaCase {
    const char* area;
    bool searchDialog;
  };
  // "3101" begins with 31 and "31 " equals it after trimming, yet neither may count as the area,
  // so the comparison must stay exact.
  for (const AreaCase& entry : {AreaCase{"3101", false}, AreaCase{"31 ", false}, AreaCase{"31", true}}) {
    host_->Application().Services().platform->SetAreaCode(entry.area);
    const size_t before = Posts("0245");
    bool searchDialog = false;
    driver_.OnNextModal([&](vcl::TCustomForm& form) {
      // The pointer form of dynamic_cast gives null for the other dialog, where the reference form
      // would throw. Cancelling associates nothing, so the next case starts from the same data.
      searchDialog = dynamic_cast<velquor::TfrmCjdwcbjfxxgl_xz31*>(&form) != nullptr;
      form.SetModalResult(vcl::mrCancel);
    });
    view_->btnXzglClick(nullptr);
    EXPECT_EQ(searchDialog, entry.searchDialog) << entry.area;
    EXPECT_EQ(Posts("0245") - before, entry.searchDialog ? 0u : 1u) << entry.area;
  }
  host_->Application().Services().platform->SetAreaCode("");
}

TEST_F(CjdwAssociationViewTest, TheSearchDialogAsksForBothNumbersThenAssociatesTheTickedProjects) {
  Open();
  host_->Application().Services().platform->SetAreaCode("31");
  std::string boxesBeforeSearch;
  // Both flags start as the opposite of what is expected, so the checks fail if the answer never
  // ran.
  bool enabledBeforeSearch = true, enabledAfterTick = false;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmCjdwcbjfxxgl_xz31&>(form);
    grid::testing::ClickCellCentre(dialog.Grid()->Grid(), 0, 0);  // a tick before any search
    enabledBeforeSearch = dialog.btnOK->Enabled();
    // Three queries in turn: with both boxes empty the unit number is asked for, with the unit
    // number filled the contract number is, and with both filled the search goes out. The two
    // refusals send nothing, hence the single "0292" below.
    dialog.btnQueryClick(nullptr);
    dialog.edtDwbh->SetText(" 44030012345 ");
    dialog.btnQueryClick(nullptr);
    for (const std::string& text : BoxTexts()) boxesBeforeSearch += text + ";";
    dialog.edtGcxmhtbh->SetText("HT2024001");
    dialog.btnQueryClick(nullptr);
    ASSERT_EQ(dialog.Grid()->Grid().RowCount(), 2);
    // The project id is in column 3 here, while the view's own grid has it in column 4.
    EXPECT_EQ(dialog.Grid()->Grid().Cells(3, 1), "GC20240003");
    grid::testing::ClickCellCentre(dialog.Grid()->Grid(), 0, 1);
    enabledAfterTick = dialog.btnOK->Enabled();
    dialog.btnOKClick(nullptr);
  });
  view_->btnXzglClick(nullptr);
  host_->Application().Services().platform->SetAreaCode("");
  EXPECT_FALSE(enabledBeforeSearch);
  EXPECT_TRUE(enabledAfterTick);
  EXPECT_EQ(boxesBeforeSearch, "请输入单位编号;请输入工程项目合同编号;");
  EXPECT_EQ(Posts("0245"), 0u);
  EXPECT_EQ(Posts("0292"), 1u);
  const std::string message = Message("0246");
  EXPECT_NE(message.find("GC20240003"), std::string::npos) << message;
  EXPECT_EQ(Posts("0169"), 2u);  // the dialog closed with OK and the view reloaded
}

// The area-"31" outcome: accepted ones counted, each refusal reason once whatever its letter case,
// sorted, each ended by a line break.
TEST(ProjectAssociationOutcomeTest, CountsAndDistinctSortedReasons) {
  struct OutcomeCase {
    int total;
    int accepted;
    std::vector<std::string> refusals;
    const char* text;
  };
  // Both refusals are counted though their shared reason is written once: 3 asked for, 1 accepted,
  // 2 failed. Full success has neither counts nor a line break, and with nothing accepted the
  // counts are left out. Of "Closed" and "closed", the first given remains.
  const OutcomeCase cases[] = {
      {2, 2, {}, "参保关联登记成功"},
      {3, 1, {"已关联", "已关联"}, "参保关联登记成功 1 条、失败 2 条：已关联\r\n"},
      {2, 0, {"b reason", "A reason"}, "参保关联登记失败：A reason\r\nb reason\r\n"},
      {3, 1, {"Closed", "closed"}, "参保关联登记成功 1 条、失败 2 条：Closed\r\n"},
  };
  for (const OutcomeCase& entry : cases) {
    EXPECT_EQ(velquor::ProjectAssociationOutcome(entry.total, entry.accepted, entry.refusals), entry.text);
  }
}

}  // namespace
