/*
 * Checks the material list at two levels: the plain lines built from a row, and the dialog that
 * shows them, driven by clicks while it is modal. A last case covers a row that is refused with a
 * message. Each test builds its own AssociationWorld and reads the folder, the opened files or the
 * shown messages from it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "grid/adv_string_grid.h"
#include "ostrane/association/view_adjust_files_dialog.h"
#include "ostrane/association/tests/association_world.h"
#include "rtl/base64.h"
#include "vcl/graphics/form_renderer.h"

namespace ostrane {
namespace {

using testing::AssociationWorld;

TEST(MaterialItems, ListEveryFileByKindAndAKindWithoutFilesAsOneEmptyLine) {
  AssociationWorld world;
  // The first list yields two trimmed names and drops its empty tail. The key "yyzz" is absent and
  // "|" holds no name, so those two kinds give one empty line each: 2 + 1 + 1 = 4 items.
  const nlohmann::json row = {{"djxh", "1001"}, {"dwbh", "A77"}, {"gldjsqb", "a.png| b c.png |"}, {"shbxdj", "|"}};
  const std::string folder = world.SubAppFolder() + "DocFiles/upload/1001/A77/";
  const std::vector<TMaterialItem> items = MaterialItemsOfRow(row);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].lxMc, "关联登记申请表");
  EXPECT_EQ(items[0].path, folder + "1/");
  EXPECT_EQ(items[0].file, "a.png");
  EXPECT_EQ(items[1].file, "b c.png");
  EXPECT_EQ(items[2].lxMc, "营业执照");
  EXPECT_EQ(items[2].path, "");
  EXPECT_EQ(items[3].lxMc, "社会保险登记证");
  EXPECT_EQ(items[3].file, "");
}

TEST(ViewAdjustFiles, ShowsTheLinesAndOpensAClickedFileOnly) {
  AssociationWorld world;
  const nlohmann::json row = {{"djxh", "1001"}, {"dwbh", "A77"}, {"gldjsqb", "a.png|b.png|c.png"}, {"yyzz", "l.jpg"},
                              {"shbxdj", ""}};
  const std::string folder = world.SubAppFolder() + "DocFiles/upload/1001/A77/1/";
  std::filesystem::create_directories(folder);
  // Of the listed files only b.png is put on disk, so a click on a.png has to fail.
  rtl::testing::WriteBytes(folder + "b.png", rtl::Base64Encode("picture"));
  // Registered before the dialog is shown, because ViewAssociationMaterials returns only after the
  // dialog has closed.
  world.driver.OnNextModal([&](vcl::TCustomForm& dialog) {
    auto& view = dynamic_cast<TfrmViewAdjustFiles&>(dialog);
    grid::TAdvStringGrid& grid = *view.Grid();
    // One title row, three files of the first kind, one of the second and one empty line: 1 + 3 +
    // 1 + 1 = 6.
    ASSERT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Cells(0, 0), "材料类型");
    EXPECT_EQ(grid.Cells(1, 0), "材料文件");
    EXPECT_EQ(grid.Cells(1, 2), "b.png");
    EXPECT_EQ(grid.Cells(0, 4), "营业执照");
    EXPECT_EQ(grid.Cells(1, 5), "");
    // No scroll bar: the file column fills the rest.
    EXPECT_EQ(grid.ColWidths(0) + grid.ColWidths(1) + 1, grid.Width());
    vcl::RenderToPng(dialog, M7_BIN_DIR "/association_view_materials.png");
    world.driver.ClickCell(dialog, "grid", 1, 2);
    world.driver.ClickCell(dialog, "grid", 1, 5);
    world.driver.ClickCell(dialog, "grid", 0, 2);
    world.driver.ClickCell(dialog, "grid", 1, 1);
    world.driver.Click(dialog, "btnClose");
  });
  ViewAssociationMaterials(row);
  ASSERT_EQ(world.opened.size(), 1u);
  EXPECT_EQ(world.Shown(), std::vector<std::string>{"打开失败：文件已过期,无法查看！"});
}

TEST(ViewAdjustFiles, ARowWhoseNumbersCannotNameAFolderIsRefused) {
  AssociationWorld world;
  // The space in "A 77" is what makes the number unusable as a folder name.
  ViewAssociationMaterials({{"djxh", "1001"}, {"dwbh", "A 77"}});
  EXPECT_EQ(world.Shown(), std::vector<std::string>{"登记序号或单位编号不合法，无法保存审核材料！"});
}

}  // namespace
}  // namespace ostrane
