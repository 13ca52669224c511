// The platform enterprise's insured-registration query through the plug-in's view centre: the unit and
// agency boxes ("请选择" only above one entry), the filters they give, paging from the last query, reset
// without a query, the update's outcomes, and the workbook of every registration read by openpyxl.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_ptqy_insured.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/label.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/occupational_injury/zyshx_cbdjxx_cx_view.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

using Texts = std::vector<std::string>;

// Only tsdwlbMc depends on n, so the category cell tells which registration a grid row shows: n =
// 2 gives "平台企业2". The keys are the ones CellsOf reads in the view.
nlohmann::json Registration(int n, const std::string& dwbh, const std::string& agency) {
  return {{"xzlxDm", "410"},      {"tsdwlbMc", "平台企业" + std::to_string(n)}, {"sssfxzqhMc", "广东省"},
          {"dwbh", dwbh},         {"sbjbjgDm", agency},                        {"zgswjgDm", "14403050000"},
          {"yxbz", "Y"}};
}

// Numbers run from 1 and so match the position shown in the grid. The unit and agency are the same
// throughout, so the unit box gets a single entry however large the count is.
nlohmann::json Registrations(int count) {
  nlohmann::json all = nlohmann::json::array();
  for (int n = 1; n <= count; ++n) all.push_back(Registration(n, "30012345", "440305000"));
  return all;
}

// Members are built in the order declared: world has to come before service, which is created with
// world.journal, and the calls read by the tests come from that journal.
class ZyshxCbdjxxCxViewTest : public ::testing::Test {
protected:
  // The scripted service has to be registered before a view opens, because the first load already
  // asks it for units. The tax office set here returns as the first argument of the calls, and a
  // page size of 50 spreads 120 registrations over three pages.
  ZyshxCbdjxxCxViewTest() {
    RegisterViewClass(&TFrmZyshxCbdjxxCx::StaticClass(), ViewId(kZyshxCbdjxxCxMenuCode));
    world.services.library->Register(host::IPtqyInsuredRegistrations::IID, service.Get());
    common::ReleaseServiceAccessors();
    world.company->SetZgswjg("14403050000");
    world.WriteSetting("system", "pagesize", "50");
  }
  // The body runs before the members are destroyed, so the view is freed while the world and the
  // service still exist. view stays null if the test ended before creating one.
  ~ZyshxCbdjxxCxViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // Show only posts the load message, so the first query comes once messages are handled; the wait
  // gives it up to five seconds. A failed ASSERT here leaves Open but not the calling test.
  void Open() {
    view = testing::MenuView<TFrmZyshxCbdjxxCx>(kZyshxCbdjxxCxMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 640);
    view->Show();
    ASSERT_TRUE(world.driver.WaitUntil([&] { return !Calls("QueryPtqyInsured").empty(); }, 5000));
  }
  // The calls are recorded under the ICompanyService prefix, so tests give the bare operation
  // name.
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.journal->CallsOf("ICompanyService." + operation);
  }
  static Texts Items(controls::TNuvComboBox& box) {
    Texts items;
    for (int i = 0; i < box.Items().Count(); ++i) items.push_back(box.Items()[i]);
    return items;
  }
  std::string TemplatePath() const { return world.SubAppFolder() + "Templates/Export/通用导出模板.xlsx"; }

  testing::PaymentWorld world;
  rtl::ComPtr<host::ScriptedPtqyInsured> service = rtl::MakeCom<host::ScriptedPtqyInsured>(world.journal);
  vcl::driver::TFileDialogAnswers files;
  rtl::testing::TempFolder output;
  TFrmZyshxCbdjxxCx* view = nullptr;
};

// Unit 30012345 has two agencies and unit 30067890 one, so both forms of the agency box occur in
// one test.
TEST_F(ZyshxCbdjxxCxViewTest, BoxesOfferChoicesOnlyAboveOneEntry) {
  service->Load({{"registrations",
                  {Registration(1, "30012345", "440305000"), Registration(2, "30012345", "440306000"),
                   Registration(3, "30067890", "440305000")}}},
                "ptqyInsured");
  Open();
  EXPECT_EQ(Calls("GetPtqyUnitNumbers").at(0).arguments, nlohmann::json({"14403050000", "Y"}));
  EXPECT_EQ(Items(*view->cbbDwbh), (Texts{"请选择", "30012345", "30067890"}));
  EXPECT_EQ(Items(*view->cbbSbjbjg).size(), 3u);  // all units: two agencies under "请选择"
  // With "请选择" chosen in both boxes, unit and agency are sent as empty texts, which means no
  // filter.
  EXPECT_EQ(Calls("QueryPtqyInsured").back().arguments, nlohmann::json({"14403050000", "", ""}));
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  // Picking a unit refills the agency box for that unit at once, but the grid waits for the search
  // button.
  world.driver.Pick(*view, "cbbDwbh", "30067890");
  EXPECT_EQ(Items(*view->cbbSbjbjg), (Texts{"深圳市社会保险基金管理局南山分局"}));  // one: no "请选择"
  world.driver.Click(*view->btnSearch);
  EXPECT_EQ(Calls("QueryPtqyInsured").back().arguments, nlohmann::json({"14403050000", "30067890", "440305000"}));
  // The header counts as a row: one matching registration gives 2.
  EXPECT_EQ(view->Grid()->RowCount(), 2);
  // Reset chooses again without a query.
  const size_t queries = Calls("QueryPtqyInsured").size();
  world.driver.Click(*view->btnReset);
  EXPECT_EQ(view->cbbDwbh->Text(), "请选择");
  EXPECT_EQ(Calls("QueryPtqyInsured").size(), queries);
  // The grid keeps the result of the last search although the boxes have moved on.
  EXPECT_EQ(view->Grid()->RowCount(), 2);
}

// Nothing is loaded at first, so the unit box is empty and the agency box is not filled; the query
// still runs with two empty filters.
TEST_F(ZyshxCbdjxxCxViewTest, NoUnitNumberQueriesEverything) {
  Open();
  EXPECT_EQ(view->cbbDwbh->Items().Count(), 0);
  EXPECT_EQ(Calls("QueryPtqyInsured").back().arguments, nlohmann::json({"14403050000", "", ""}));
  EXPECT_FALSE(view->btnExport->Enabled());
  // No update is scripted yet, so it reports failure, and the text after the colon is the
  // service's last error. The view must be enabled again after a failure too.
  world.driver.Click(*view->btnUpdate);
  EXPECT_EQ(world.Messages(), Texts{"更新失败：未取得平台企业参保登记信息"});
  EXPECT_TRUE(view->Enabled());
  // The update now brings two registrations of one unit. The view refills the boxes and queries by
  // itself, so no search click follows.
  service->Load({{"update", Registrations(2)}}, "ptqyInsured");
  world.driver.Click(*view->btnUpdate);
  EXPECT_EQ(Items(*view->cbbDwbh), (Texts{"30012345"}));  // a single unit: chosen, no "请选择"
  EXPECT_EQ(view->Grid()->RowCount(), 3);
  // Cells takes the column first: column 2 is the category, row 2 the second registration.
  EXPECT_EQ(view->Grid()->Cells(2, 2), "平台企业2");
}

// 120 registrations at 50 a page leave positions 101 to 120 for page 3: 20 rows and the header
// make 21.
TEST_F(ZyshxCbdjxxCxViewTest, PagesComeFromTheLastQueryAndTheWorkbookHoldsThemAll) {
  service->Load({{"registrations", Registrations(120)}}, "ptqyInsured");
  Open();
  EXPECT_TRUE(view->btnExport->Enabled());
  view->GotoPage(3);
  ASSERT_EQ(view->Grid()->RowCount(), 21);
  EXPECT_EQ(view->Grid()->Cells(0, 1), "101");
  EXPECT_EQ(view->Grid()->Cells(0, 20), "120");
  // Still the query of the first load: turning pages reads the registrations the view holds.
  EXPECT_EQ(Calls("QueryPtqyInsured").size(), 1u);

  // The template is not in place yet, so this shows that an existing target is refused before the
  // template matters.
  const std::string existing = output.File("已有.xlsx");
  std::ofstream(existing) << "kept";
  files.Choose(existing);
  world.driver.Click(*view->btnExport);
  EXPECT_EQ(world.Messages(), Texts{"\"" + existing + "\"已经存在。"});
  EXPECT_EQ(files.Asked()[0].fileName, "平台企业参保信息.xlsx");
  EXPECT_EQ(files.Asked()[0].filter, "*.xlsx|*.xlsx");

  // copy_file does not create folders, so the parent has to be made first.
  std::filesystem::create_directories(std::filesystem::path(TemplatePath()).parent_path());
  std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/通用导出模板.xlsx", TemplatePath());
  // A name ending in .xls is chosen, yet the workbook is written as .xlsx and no .xls file
  // appears.
  files.Choose(output.File("参保.xls"));
  world.driver.Click(*view->btnExport);
  EXPECT_EQ(world.Messages(), Texts{"导出成功。"});
  EXPECT_FALSE(std::filesystem::exists(output.File("参保.xls")));
  const nlohmann::json sheet = testing::ReadSheetWithOpenpyxl(output.File("参保.xlsx"), output.File("dump.json"));
  // One title row and 120 registrations, although the grid shows just the 20 of page 3. The titles
  // take index 0, so a row's index equals its position.
  ASSERT_EQ(sheet.size(), 121u);
  ASSERT_GE(sheet[0].size(), 7u);
  EXPECT_EQ(sheet[0][0], "序号");
  EXPECT_EQ(sheet[0][6], "主管税务机关");
  EXPECT_EQ(sheet[120][0], "120");
  EXPECT_EQ(sheet[120][2], "平台企业120");
  EXPECT_EQ(sheet[120][6], "国家税务总局深圳市南山区税务局");
}

}  // namespace
}  // namespace velquor
