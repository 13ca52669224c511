// The 0203 declaration variant: the download under kind 2 with the progress display, the list sorted by
// period on every fill and flipped by its header, the payer count only for levy information, and the
// export of the ticked items into a fresh copy of the ".xls" template.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/nuv_speed_button.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/label.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/tests/grid_column_texts.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"
#include "velquor/declaration/v0203/v0203_view.h"

namespace velquor {
namespace {

using testing::DeclItemRow;

// Opens the 0203 view on scripted items and checks what its grid, labels and export make of them.
// Row0203 builds an item whose source code and payer count decide how the count column looks, and
// Open0203 scripts the services, shows the view and waits until the download has run and the list
// is filled. The export tests also need the template on disk, which InstallSummaryTemplate copies
// into the application's folder. Each test opens its own view, and the fixture frees it.
nlohmann::json Row0203(const std::string& ssq, const std::string& merge, const std::string& sjly, int jfrs) {
  nlohmann::json row = DeclItemRow("DW001", ssq, merge, 1000, 100);
  row["sjly"] = sjly;
  row["jfrs"] = jfrs;
  row["selected"] = true;
  return row;
}

class Hdsb0203Test : public ::testing::Test, public testing::DeclViewWorld {
protected:
  // The view class has to be registered under its menu code before Open0203 can create it through
  // the menu.
  Hdsb0203Test() { RegisterViewClass(&TFrmHdsb0203::StaticClass(), ViewId(k0203MenuCode)); }
  // Frees the view while the services of the base class still exist, since the derived destructor
  // body runs first.
  ~Hdsb0203Test() override {
    if (v0203 != nullptr) v0203->Free();
  }
  void Open0203(const std::vector<nlohmann::json>& items) {
    // Has to be scripted before the view is created, because the view starts its download by
    // itself once it is open.
    Script({{"PrepareWorkData", {{"result", true}}},
            {"DownloadUndeclaredItems", {{"result", items.size()}}},
            {"ExportWsbxx", {{"result", true}}},
            {"items", items}});
    v0203 = testing::MenuView<TFrmHdsb0203>(k0203MenuCode);
    ASSERT_NE(v0203, nullptr);
    v0203->SetBounds(0, 0, 1392, 700);
    v0203->Show();
    driver.WaitUntil([&] { return !manager_calls("DownloadUndeclaredItems").empty(); }, 2000);
    // The condition is never true, so this simply lets the whole 200 pass, giving the view time to
    // fill its list after the download call.
    driver.WaitUntil([] { return false; }, 200);
  }
  std::vector<std::string> Column(int col) { return testing::GridColumnTexts(*v0203->Grid(), col); }
  static std::string SummaryTemplatePath() {
    std::string folder;
    common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
    return folder + "Templates/Export/社保费预处理汇总信息.xls";
  }
  // copy_file without options fails when the target exists, so this can run only once for a given
  // folder.
  static void InstallSummaryTemplate() {
    const std::string templatePath = SummaryTemplatePath();
    std::filesystem::create_directories(std::filesystem::path(templatePath).parent_path());
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/社保费预处理汇总信息.xls", templatePath);
  }

  TFrmHdsb0203* v0203 = nullptr;
};

TEST_F(Hdsb0203Test, TheListIsSortedOnEveryFillAndCountsShowForLevyInformationOnly) {
  // Given from newest to oldest, so that the ascending order expected below can only come from the
  // sort.
  Open0203({Row0203("2024-06", "G1", "01", 3), Row0203("2024-05", "G2", "03", -1), Row0203("2024-04", "G3", "03", 7)});
  const auto downloads = manager_calls("DownloadUndeclaredItems");
  ASSERT_EQ(downloads.size(), 1u);
  EXPECT_EQ(downloads[0].arguments[0], 2);
  EXPECT_EQ(downloads[0].arguments[1], "pointer");
  EXPECT_EQ(downloads[0].arguments[2], 100);
  EXPECT_EQ(Column(5), (std::vector<std::string>{"2024-04", "2024-05", "2024-06"}));
  // In sorted order: "03" with 7 payers shows 7, "03" with -1 shows the text for unknown, and "01"
  // stays blank although its count is 3.
  EXPECT_EQ(Column(7), (std::vector<std::string>{"7", "未知", ""}));
  // One item of source "03" is enough to give the column its width.
  EXPECT_EQ(v0203->Grid()->ColWidths(7), 80);
  EXPECT_EQ(v0203->lblGx->Caption(), "3");
  EXPECT_EQ(v0203->lblYjfehj->Caption(), "300.00");

  grid::testing::ClickCellCentre(*v0203->Grid(), 5, 0);
  EXPECT_EQ(Column(5), (std::vector<std::string>{"2024-06", "2024-05", "2024-04"}));
  const auto sorts = manager_calls("SortBySsq");
  // The first sort belongs to the fill and the second to the header click, which asks for the
  // opposite direction.
  ASSERT_EQ(sorts.size(), 2u);
  EXPECT_EQ(sorts[1].arguments[1], false);
  // The click sorts what is loaded already and does not load the items again.
  EXPECT_EQ(manager_calls("LoadUndeclaredItems").size(), 1u);
}

// The period header carries the sort sign; a levy-information item with details shows whether they are
// downloaded, and a special payment's remark the pen of an editable cell.
TEST_F(Hdsb0203Test, TheGridShowsTheSortSignTheDetailsPicturesAndTheRemarkPen) {
  nlohmann::json downloaded = Row0203("2024-04", "G1", "03", 7);
  downloaded["hasZgmx"] = true;
  downloaded["zgmxDownloaded"] = true;
  nlohmann::json pending = Row0203("2024-05", "G2", "03", 5);
  pending["hasZgmx"] = true;
  // Has details as well, but its source is "02", so its count cell must stay without a picture.
  nlohmann::json special = Row0203("2024-06", "G3", "02", 3);
  special["hasZgmx"] = true;
  Open0203({downloaded, pending, special});
  grid::TAdvStringGrid& grid = *v0203->Grid();
  // The sign is checked before each click, once ascending and once descending. The second click
  // restores the ascending order on which the row numbers below rely.
  for (int click = 0; click < 2; ++click) {
    EXPECT_EQ(grid.ImageIdx(5, 0), PenPicture(kSortablePenPicture)) << "after " << click << " clicks";
    EXPECT_TRUE(grid::testing::CellShowsColour(grid, 5, 0, vcl::TColor(16024898))) << "after " << click << " clicks";
    EXPECT_EQ(grid.ImageIdx(6, 0), -1);
    grid::testing::ClickCellCentre(grid, 5, 0);
  }
  ASSERT_EQ(Column(5), (std::vector<std::string>{"2024-04", "2024-05", "2024-06"}));
  EXPECT_EQ(grid.ImageIdx(7, 1), ZgmxPicture(true));
  EXPECT_EQ(grid.ImageIdx(7, 2), ZgmxPicture(false));
  EXPECT_EQ(grid.ImageIdx(7, 3), -1);  // details of no levy information show nothing
  // Row 3 is the "02" item; the rows of source "03" get no pen in the remark column.
  EXPECT_EQ(grid.ImageIdx(21, 3), PenPicture(kEditablePenPicture));
  EXPECT_EQ(grid.ImageIdx(21, 1), -1);
}

TEST_F(Hdsb0203Test, WithoutLevyInformationTheCountColumnIsHidden) {
  Open0203({Row0203("2024-06", "G1", "01", 3)});
  // A width of 0 hides the column, as no item here has source "03".
  EXPECT_EQ(v0203->Grid()->ColWidths(7), 0);
}

TEST_F(Hdsb0203Test, TheExportHandsTheTickedItemsAFreshTemplateCopyAndRefusesAnExistingFile) {
  Open0203({Row0203("2024-06", "G1", "01", 3), Row0203("2024-05", "G2", "01", 3)});
  // Reading the messages also empties them, so those of the opening do not mix with those of the
  // export.
  Messages();
  rtl::testing::TempFolder output;
  vcl::driver::TFileDialogAnswers files;
  const std::string templatePath = SummaryTemplatePath();
  v0203->btnExportYclxxClick(nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出失败：模板文件不存在。"});
  InstallSummaryTemplate();

  grid::testing::ClickCellCentre(*v0203->Grid(), 0, 1);
  // The temporary stream closes at the end of the statement, so the content is on disk before the
  // export looks at the file.
  std::ofstream(output.File("b.xls")) << "kept";
  files.Choose(output.File("b.xls"));
  v0203->btnExportYclxxClick(nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"\"" + output.File("b.xls") + "\"已经存在。"});
  // Chosen without an extension; the export adds ".xls", as the path handed to the service shows.
  files.Choose(output.File("a"));
  v0203->btnExportYclxxClick(nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出成功。"});
  EXPECT_EQ(files.Asked().back().fileName, "社保费未申报汇总信息.xls");
  const auto exports = manager_calls("ExportWsbxx");
  // Three presses but a single call: neither the missing template nor the existing file lets the
  // export reach the service.
  ASSERT_EQ(exports.size(), 1u);
  EXPECT_EQ(exports[0].arguments, nlohmann::json::array({output.File("a.xls"), 1, 2}));
  // The scripted service writes nothing, so the new file still has exactly the size of the
  // template.
  EXPECT_EQ(std::filesystem::file_size(output.File("a.xls")), std::filesystem::file_size(templatePath));
  std::ifstream kept(output.File("b.xls"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

// A copy that cannot be made is told plainly, whatever the system says about the folder.
TEST_F(Hdsb0203Test, AFailedTemplateCopyIsToldPlainly) {
  Open0203({Row0203("2024-06", "G1", "01", 3)});
  Messages();
  rtl::testing::TempFolder output;
  vcl::driver::TFileDialogAnswers files;
  // Installed first, so that the failure comes from the copy and not from a missing template.
  InstallSummaryTemplate();
  // A plain file takes the name the folder would need, so no file can be created below it.
  rtl::testing::WriteBytes(output.File("文件"), "a file where the folder should be");
  files.Choose(output.File("文件") + "/a.xls");
  v0203->btnExportYclxxClick(nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出失败。"});
  EXPECT_TRUE(manager_calls("ExportWsbxx").empty());
}

}  // namespace
}  // namespace velquor
